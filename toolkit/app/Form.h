#pragma once

#include "toolkit/visual/ControlHost.h"
#include "toolkit/visual/RepaintSink.h"
#include "toolkit/core/TreeObject.h"
#include "toolkit/core/NotifyEvent.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QRegion;

namespace tk {

class FrameComposer;
class TControl;
class WindowHost;
struct ObjectNode;

// A top-level window. Its Width and Height are the outer size (frame and title bar included),
// ClientWidth and ClientHeight the area inside the frame where its controls lie.
class TForm : public TTreeObject, public IControlHost, public IRepaintSink {
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TForm"); }
    static void registerClass();

    // Applies a stored window definition: creates its components, sets their settings and binds
    // the handlers found by `handlers`. Throws EReadError naming the line on bad text.
    void loadDefinition(QStringView text, std::function<TNotifyEvent(QStringView)> handlers);
    // Runs OnCreate (after the definition was applied; the window is still hidden).
    void doCreate();

    [[nodiscard]] QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    [[nodiscard]] int clientWidth() const { return m_clientWidth; }
    [[nodiscard]] int clientHeight() const { return m_clientHeight; }
    void setClientWidth(int w) { setClientSize(w, m_clientHeight); }
    void setClientHeight(int h) { setClientSize(m_clientWidth, h); }
    void setClientSize(int w, int h);
    // The outer size: client size plus the frame the windowing system draws around it.
    [[nodiscard]] int width() const { return m_clientWidth + frameExtent().width(); }
    [[nodiscard]] int height() const { return m_clientHeight + frameExtent().height(); }
    void setWidth(int w) { setClientSize(w - frameExtent().width(), m_clientHeight); }
    void setHeight(int h) { setClientSize(m_clientWidth, h - frameExtent().height()); }
    // The size the frame adds to the client area, as the windowing system reports it.
    [[nodiscard]] QSize frameExtent() const;
    // Tests on a display without frames give the window one of a known size.
    static void setFrameExtentOverride(std::optional<QSize> extent);
    // The smallest outer size the window manager is asked to let the user drag the window to.
    // It is handed over as a client size hint, less the frame the system reports, and handed
    // over again whenever that frame changes. Empty: no hint.
    [[nodiscard]] QSize minimumOuterSize() const { return m_minimumOuterSize; }
    void setMinimumOuterSize(QSize size);

    [[nodiscard]] bool isVisible() const { return m_visible; }
    void show();
    void hide();
    // Closes the window; closing the main window ends the application's run loop.
    void close();

    void setOnCreate(TNotifyEvent h) { m_onCreate = std::move(h); }
    void setOnResize(TNotifyEvent h) { m_onResize = std::move(h); }

    // Files dragged onto the window from the desktop, as the addresses the drag carries.
    // OnDragOver tells whether the window takes them (the pointer shows it); OnDragDrop gets
    // them once the drag has ended. Without both handlers the window takes no drop.
    using TDragOverEvent = std::function<bool(const QList<QUrl>& urls)>;
    using TDragDropEvent = std::function<void(const QList<QUrl>& urls)>;
    void setOnDragOver(TDragOverEvent h) { m_onDragOver = std::move(h); }
    void setOnDragDrop(TDragDropEvent h) { m_onDragDrop = std::move(h); }
    [[nodiscard]] bool takesDrop(const QList<QUrl>& urls) const
    {
        return m_onDragOver && m_onDragDrop && m_onDragOver(urls);
    }
    void dropped(const QList<QUrl>& urls)
    {
        if (m_onDragDrop)
            m_onDragDrop(urls);
    }

    // The style sheet component the window takes its controls' looks from.
    [[nodiscard]] TTreeObject* styleBook() const { return m_styleBook; }
    void setStyleBook(TTreeObject* book);
    [[nodiscard]] QString styleLookup() const { return m_styleLookup; }
    void setStyleLookup(const QString& name) { m_styleLookup = name; }

    // Paints the client area (or the part in `dirty`) into a painter at the client origin, every
    // control in it painted anew.
    void paintClient(QPainter& painter, const QRect& dirty);
    // Paints the part in `dirty` as the window shows it: while a control's own look changes by
    // itself (a 3D view), what lies over it is a kept picture, painted again only where it changed.
    void composeClient(QPainter& painter, const QRegion& dirty);
    // Renders the whole client area offscreen, as the window would show it now on a screen of
    // that many device pixels per logical pixel (the picture has the client size times it).
    [[nodiscard]] QImage renderClient(qreal pixelRatio = 1.0);
    // How many times a part of the kept picture over a live look was painted again.
    [[nodiscard]] int overRepaints() const;

    [[nodiscard]] WindowHost* nativeHost() const { return m_host.get(); }
    // The topmost control taking the mouse at a client point.
    [[nodiscard]] TControl* controlAt(QPointF clientPoint) const;

    // Visual objects become children; anything else (a table, a binding) is simply owned.
    void addLoadedChild(TComponent* child) override;

    // IControlHost
    [[nodiscard]] TControl* focusedControl() const override { return m_focused; }
    void setFocusedControl(TControl* control) override;
    [[nodiscard]] TTreeObject* styleSheet() const override { return m_styleBook; }
    [[nodiscard]] QWidget* nativeWidget() const override;
    void controlGone(TControl* control) override;

    // IRepaintSink
    void invalidateRect(const RectF& rect) override;
    void invalidateLook(const TControl& control, const RectF& rect) override;
    void realignChildren() override;

    // Moves the focus to the next (or previous) control in tab order; hidden, disabled and
    // unfocusable controls are skipped.
    void focusNext(bool forward);
    // The focusable controls in tab order.
    [[nodiscard]] std::vector<TControl*> tabSequence() const;

    // Input from the native window, in client coordinates.
    void mousePressed(QPointF p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void mouseMoved(QPointF p, Qt::KeyboardModifiers mods);
    void mouseReleased(QPointF p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void mouseLeft();
    void mouseWheeled(QPointF p, int delta, Qt::KeyboardModifiers mods);
    void keyPressed(int key, const QString& text, Qt::KeyboardModifiers mods);
    // The native window changed size or place.
    void nativeGeometryChanged(QSize clientSize, bool moved);
    // The user asked the native window to close.
    void nativeCloseRequested();

    [[nodiscard]] TControl* capturedControl() const { return m_captured; }
    [[nodiscard]] TControl* hoveredControl() const { return m_hovered; }

protected:
    void loaded() override;
    void childAdded(TTreeObject* child) override;
    void childRemoved(TTreeObject* child) override;

private:
    void boundsChanged();
    void updateMinimumSizeHint();
    void takeBackgroundStyle();
    void setHovered(TControl* control);
    [[nodiscard]] QRect clientPixels(const RectF& rect) const;
    // The top-level control whose look changes by itself, if one is shown.
    [[nodiscard]] TControl* liveControl() const;

    QString m_caption;
    int m_clientWidth = 640;
    int m_clientHeight = 480;
    QSize m_minimumOuterSize;
    bool m_visible = false;
    bool m_inBoundsChange = false;
    QString m_styleBookName;
    QString m_styleLookup;
    TTreeObject* m_styleBook = nullptr;
    TControl* m_background = nullptr;
    TControl* m_focused = nullptr;
    TControl* m_captured = nullptr;
    TControl* m_hovered = nullptr;
    TNotifyEvent m_onCreate;
    TNotifyEvent m_onResize;
    TDragOverEvent m_onDragOver;
    TDragDropEvent m_onDragDrop;
    std::unique_ptr<FrameComposer> m_composer;
    std::unique_ptr<WindowHost> m_host;
    std::unique_ptr<ObjectNode> m_definition;
};

} // namespace tk
