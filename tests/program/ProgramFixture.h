#pragma once

#include "app/MainWindow.h"
#include "toolkit/app/Application.h"
#include "toolkit/app/Form.h"
#include "tools/harness/DialogAnswerer.h"

#include <gtest/gtest.h>

#include <memory>

// A real viewer window made from the real stored definition, offscreen. The window gets a
// frame of 16 x 38 pixels, so its outer size is its client size plus that, as on a desktop.
class ProgramTest : public ::testing::Test {
protected:
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 38;

    void SetUp() override
    {
        tk::TForm::setFrameExtentOverride(QSize(kFrameWidth, kFrameHeight));
        tk::TApplication::instance().initialize();
        answerer = std::make_unique<DialogAnswerer>();
        window = std::make_unique<TForm4>();
        tk::TApplication::instance().setMainForm(window.get());
    }

    void TearDown() override
    {
        tk::TApplication::instance().setMainForm(nullptr);
        window.reset();
        answerer.reset();
        tk::TForm::setFrameExtentOverride(std::nullopt);
    }

    std::unique_ptr<DialogAnswerer> answerer;
    std::unique_ptr<TForm4> window;
};
