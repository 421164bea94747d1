// Keyboard shortcuts of the window: Ctrl+O presses "Cargar GPX", Ctrl+Q presses "Salir".
#include "app/MainWindow.h"

#include "toolkit/app/Application.h"
#include "toolkit/controls/Button.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void TForm4::addShortcuts()
{
    QWidget* window = nativeWidget();
    const auto pressOn = [window](QKeyCombination keys, tk::TButton* button) {
        // Owned by the native window, and active whenever it is the active window.
        auto* shortcut = new QShortcut(QKeySequence(keys), window);
        QObject::connect(shortcut, &QShortcut::activated, window,
                         [button] { tk::TApplication::guarded([button] { button->click(); }); });
    };
    pressOn(Qt::CTRL | Qt::Key_O, Button4);
    pressOn(Qt::CTRL | Qt::Key_Q, btnSalir);
}
