#pragma once

#include "tools/harness/DialogAnswerer.h"

#include <QString>
#include <QStringList>

class TForm4;

// Runs the probe's actions on one real window and writes what a user would see.
class ProbeDriver {
public:
    explicit ProbeDriver(TForm4& form);

    // Runs one action with its argument; returns false with a message for an unknown one.
    bool run(const QString& action, const QString& argument, QString& error);
    // One line of JSON describing the window's state.
    [[nodiscard]] std::string dump() const;

private:
    TForm4& m_form;
    DialogAnswerer m_answerer;
};
