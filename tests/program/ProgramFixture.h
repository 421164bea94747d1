#pragma once

#include "app/MainWindow.h"
#include "toolkit/app/Application.h"
#include "toolkit/app/Form.h"
#include "toolkit/app/WindowHost.h"
#include "tools/harness/DialogAnswerer.h"

#include <QBackingStore>
#include <QImage>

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

    // What the shown window's screen holds now, in the screen's own pixels: the offscreen
    // screen shows the window's backing store (its grab of a window comes in logical pixels).
    [[nodiscard]] QImage shownOnScreen() const
    {
        QBackingStore* store = window->nativeHost()->backingStore();
        QPaintDevice* device = store ? store->paintDevice() : nullptr;
        EXPECT_TRUE(device && device->devType() == QInternal::Image) << "the window has no raster backing store";
        return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device)->copy() : QImage();
    }

    std::unique_ptr<DialogAnswerer> answerer;
    std::unique_ptr<TForm4> window;
};
