#pragma once

// A window with a small style sheet of its own for the standard control tests: controls are put
// on it by code or by a definition text, driven through the window's input path and probed.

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
inline const char* const kStandardTestStyle = R"(object _1: TLayout
  object TLayout
    StyleName = 'buttonstyle'
    Width = 73
    Height = 22
    object TRectangle
      StyleName = 'background'
      Align = alContents
      HitTest = False
      Fill.Color = xFF505050
      Stroke.Kind = bkNone
    end
    object TText
      StyleName = 'text'
      Align = alClient
      HitTest = False
      Fill.Color = xFFE0E0E0
      Text = 'button'
    end
  end
  object TLayout
    StyleName = 'labelstyle'
    Width = 49
    Height = 20
    object TText
      StyleName = 'text'
      Align = alClient
      HitTest = False
      Fill.Color = xFF00C000
      Text = 'label'
    end
  end
  object TLayout
    StyleName = 'foregroundlabelstyle'
    Width = 49
    Height = 20
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFFEAEAEA
    end
    object TText
      StyleName = 'text'
      Align = alClient
      HitTest = False
      Fill.Color = xFF00C000
      Text = 'label'
    end
  end
  object TLayout
    StyleName = 'checkboxstyle'
    Width = 120
    Height = 20
    object TRectangle
      StyleName = 'checkmark'
      Align = alLeft
      Width = 16
      HitTest = False
      Fill.Color = x00F5AB28
      Stroke.Kind = bkNone
      object TColorAnimation
        Duration = 0.000099999997473788
        Trigger = 'IsChecked=true'
        StartValue = x00F5AB28
        StopValue = xFFF5AB28
        PropertyName = 'Fill.Color'
      end
      object TColorAnimation
        Duration = 0.000099999997473788
        Trigger = 'IsChecked=false'
        StartValue = xFFF5AB28
        StopValue = x00F5AB28
        PropertyName = 'Fill.Color'
      end
    end
    object TText
      StyleName = 'text'
      Align = alClient
      HitTest = False
      Fill.Color = xFFFFFFFF
    end
  end
  object TRectangle
    StyleName = 'statusbarstyle'
    Width = 50
    Height = 22
    HitTest = False
    Fill.Color = xFF3D3D3D
    Stroke.Kind = bkNone
    object TSizeGrip
      StyleName = 'sizegrip'
      Align = alRight
      Width = 20
    end
  end
  object TRectangle
    StyleName = 'panelstyle'
    Width = 50
    Height = 50
    HitTest = False
    Fill.Color = xFF404040
    Stroke.Kind = bkNone
  end
  object TLayout
    StyleName = 'progressbarstyle'
    Width = 124
    Height = 20
    object TRectangle
      StyleName = 'htrack'
      Align = alContents
      HitTest = False
      Fill.Color = xFF303030
      Stroke.Kind = bkNone
      object TRectangle
        StyleName = 'hindicator'
        Align = alLeft
        Width = 30
        Padding.Rect = '(2,2,2,2)'
        HitTest = False
        Fill.Color = xFFF5CD76
        Stroke.Kind = bkNone
        object TRectangle
          Align = alVertical
          Width = 10
          HitTest = False
          Fill.Color = xB9F1D384
          Stroke.Kind = bkNone
          object TFloatAnimation
            Duration = 4
            Loop = True
            Trigger = 'IsVisible=true'
            PropertyName = 'Position.X'
            StartValue = -50
            StopValue = 800
          end
        end
      end
    end
    object TRectangle
      StyleName = 'vtrack'
      Align = alContents
      HitTest = False
      Fill.Color = xFF303030
      Stroke.Kind = bkNone
      object TRectangle
        StyleName = 'vindicator'
        Align = alBottom
        Height = 30
        Padding.Rect = '(2,2,2,2)'
        HitTest = False
        Fill.Color = xFFF5CD76
        Stroke.Kind = bkNone
      end
    end
  end
  object TLayout
    StyleName = 'trackbarstyle'
    Width = 130
    Height = 14
    object TRectangle
      StyleName = 'htrack'
      Align = alVertCenter
      Height = 6
      Padding.Rect = '(4,4,4,4)'
      HitTest = False
      Fill.Color = xFF303030
      Stroke.Kind = bkNone
    end
    object TRectangle
      StyleName = 'vtrack'
      Align = alHorzCenter
      Width = 6
      Padding.Rect = '(4,4,4,4)'
      HitTest = False
      Fill.Color = xFF303030
      Stroke.Kind = bkNone
    end
    object TThumb
      StyleName = 'thumb'
      Width = 10
      Height = 14
      Padding.Rect = '(-2,-2,-2,-2)'
      StyleLookup = 'thumbbarstyle'
    end
  end
  object TLayout
    StyleName = 'thumbbarstyle'
    Width = 16
    Height = 16
    object TRectangle
      StyleName = 'background'
      Align = alContents
      HitTest = False
      Fill.Color = xFFFFFFFF
      Stroke.Kind = bkNone
    end
  end
  object TLayout
    StyleName = 'scrollbarstyle'
    Width = 150
    Height = 16
    object TSpeedButton
      StyleName = 'leftbutton'
      Align = alLeft
      Width = 18
    end
    object TSpeedButton
      StyleName = 'rightbutton'
      Align = alRight
      Width = 18
    end
    object TSpeedButton
      StyleName = 'topbutton'
      Align = alTop
      Height = 18
    end
    object TSpeedButton
      StyleName = 'bottombutton'
      Align = alBottom
      Height = 18
    end
    object TTrack
      StyleName = 'htrack'
      Align = alClient
    end
    object TTrack
      StyleName = 'vtrack'
      Align = alClient
    end
  end
  object TLayout
    StyleName = 'trackstyle'
    Width = 100
    Height = 16
    object TThumb
      StyleName = 'thumb'
      Width = 20
      Height = 16
    end
  end
  object TLayout
    StyleName = 'thumbstyle'
    Width = 10
    Height = 16
  end
  object TLayout
    StyleName = 'speedbuttonstyle'
    Width = 18
    Height = 18
  end
end
)";

// A window with the test style sheet; controls are added by code or by definition text.
class StyledTestWindow {
public:
    explicit StyledTestWindow(int width = 320, int height = 200)
    {
        registerToolkitClasses();
        m_book = new TStyleBook(&m_form);
        m_book->setStyleText(QString::fromUtf8(kStandardTestStyle));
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
