#pragma once

// A window with a small style sheet of its own for the standard control tests: controls are put
// on it by code or by a definition text, driven through the window's input path and probed.

#include "tools/harness/FixtureText.h"
#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/controls/StyledControl.h"
#include "toolkit/styles/StyleBook.h"

#include <QImage>
#include <QString>

#include <map>
#include <type_traits>

namespace tk::test {

// Looks kept simple and exact, so pictures and part sizes can be checked without depending on
// the toolkit's built-in style.
// The looks live in ButtonAndBarTestWindow.style beside this file.

// A window with the test style sheet; controls are added by code or by definition text.
class StyledTestWindow {
public:
    explicit StyledTestWindow(int width = 320, int height = 200)
    {
        registerToolkitClasses();
        m_book = new TStyleBook(&m_form);
        m_book->setStyleText(fixtureText(QStringLiteral(TESTS_DIR "/controls/ButtonAndBarTestWindow.style")));
        m_form.setStyleBook(m_book);
        m_form.setClientSize(width, height);
    }

    [[nodiscard]] TForm& form() { return m_form; }

    // A control of kind T on the window at the given place, with its look already taken.
    template <class T>
    T* add(float x, float y, float width, float height)
    {
        auto* c = new T(&m_form);
        c->setParent(&m_form);
        c->setBounds(x, y, width, height);
        if constexpr (std::is_base_of_v<TStyledControl, T>)
            c->needStyle();
        return c;
    }

    // Applies a window definition; handlers named in it count their calls in calls(name).
    void load(const QString& definition)
    {
        m_form.loadDefinition(definition, [this](QStringView name) -> TNotifyEvent {
            const QString key = name.toString();
            return [this, key](TComponent*) { ++m_calls[key]; };
        });
    }
    [[nodiscard]] int calls(const QString& handler) const
    {
        const auto it = m_calls.find(handler);
        return it == m_calls.end() ? 0 : it->second;
    }

    void press(QPointF p) { m_form.mousePressed(p, Qt::LeftButton, {}); }
    void move(QPointF p) { m_form.mouseMoved(p, {}); }
    void release(QPointF p) { m_form.mouseReleased(p, Qt::LeftButton, {}); }
    void click(QPointF p)
    {
        press(p);
        release(p);
    }
    void key(int key, const QString& text = {}) { m_form.keyPressed(key, text, {}); }

    [[nodiscard]] QImage render() { return m_form.renderClient(); }

private:
    TForm m_form;
    TStyleBook* m_book = nullptr;
    std::map<QString, int> m_calls;
};

// Counts the calls of an event handler.
struct EventCounter {
    int count = 0;
    [[nodiscard]] TNotifyEvent handler()
    {
        return [this](TComponent*) { ++count; };
    }
};

} // namespace tk::test
