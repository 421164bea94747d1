// The window's layout rules: the first run at creation and every resize (the grid's own
// columns are laid out by the point grid view); exit.
#include "app/MainWindow.h"

#include "toolkit/controls/Button.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/shapes/Rectangle.h"

namespace {
constexpr int kMinimumOuterWidth = 750;
constexpr int kMinimumOuterHeight = 525;
} // namespace

void TForm4::FormCreate(tk::TComponent*)
{
    // The window manager is told the minimum too, so that dragging the frame stops there; the
    // resize step below still raises a smaller size where the hint is not followed.
    setMinimumOuterSize(QSize(kMinimumOuterWidth, kMinimumOuterHeight));
    // The grid is stored visible; this first layout run hides it while "Ver Datos" is unchecked.
    FormResize(nullptr);
}

void TForm4::FormResize(tk::TComponent*)
{
    // Raising the outer size is itself a size change: it re-enters this handler, nested, and
    // the steps below then read the corrected values.
    if (height() <= kMinimumOuterHeight)
        setHeight(kMinimumOuterHeight);
    if (width() <= kMinimumOuterWidth)
        setWidth(kMinimumOuterWidth);
    StringGrid1->setY(Rectangle1->y());
    StringGrid1->setHeight(Rectangle1->height());
    StringGrid1->setWidth(static_cast<float>(width()) - Rectangle1->width() - 30);
    chkVerDatosChange(nullptr);
    mmData->setHeight(Rectangle1->height() + Rectangle1->y() - mmData->y() - 45);
    btnSalir->setY(static_cast<float>(height() - 95));
}

void TForm4::btnSalirClick(tk::TComponent*)
{
    close();
}
