#pragma once

// A window with small looks for the text fields (memo, one-line field, spin box), driven by the
// window's own input path: clicks, keys and the wheel go where a user's would.

#include "tools/harness/FixtureText.h"
#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/visual/PartGeometry.h"
#include "toolkit/controls/StyledControl.h"
#include "toolkit/styles/StyleBook.h"

#include <QImage>
#include <QString>

#include <map>

namespace tk::test {

// Dark fields with light text, as in the program's own sheet, so text pixels stand out.
// The looks live in EditTestWindow.style beside this file.

// Counts the calls of an event handler.
struct ChangeCounter {
    int count = 0;
    [[nodiscard]] TNotifyEvent handler()
    {
        return [this](TComponent*) { ++count; };
    }
};

class EditTestWindow {
public:
    explicit EditTestWindow(int width = 400, int height = 300)
    {
        registerToolkitClasses();
        m_book = new TStyleBook(&m_form);
        m_book->setStyleText(fixtureText(QStringLiteral(HARNESS_DIR "/EditTestWindow.style")));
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
        c->needStyle();
        return c;
    }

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

    // The centre of a control, in the window's coordinates.
    [[nodiscard]] static QPointF centreOf(const TControl& c)
    {
        const PointF p = c.localToAbsolute({c.width() / 2, c.height() / 2});
        return {p.x, p.y};
    }
    void click(QPointF p)
    {
        m_form.mousePressed(p, Qt::LeftButton, {});
        m_form.mouseReleased(p, Qt::LeftButton, {});
    }
    void key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = {}) { m_form.keyPressed(key, text, mods); }
    // Types text one character at a time, as key presses with their text.
    void type(const QString& text)
    {
        for (QChar c : text)
            m_form.keyPressed(int(c.toUpper().unicode()), QString(c), {});
    }
    void ctrl(int k) { m_form.keyPressed(k, {}, Qt::ControlModifier); }

    [[nodiscard]] QImage render() { return m_form.renderClient(); }

private:
    TForm m_form;
    TStyleBook* m_book = nullptr;
    std::map<QString, int> m_calls;
};

// Pixels of a rectangle of the picture that are close to a colour (text drawn in it).
[[nodiscard]] inline int pixelsNear(const QImage& image, const QRect& area, QRgb colour, int tolerance = 40)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++n;
        }
    }
    return n;
}

} // namespace tk::test
