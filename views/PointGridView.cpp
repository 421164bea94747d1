// The point grid: shown while "Ver Datos" is checked, with its columns laid out to its width.
#include "app/MainWindow.h"

#include "toolkit/controls/CheckBox.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"

void TForm4::chkVerDatosChange(tk::TComponent*)
{
    // The grid has no columns between a close of the point table and the next load that opens
    // it; the columns it lacks are skipped.
    for (int i = 0; i < 3; ++i) {
        if (i < StringGrid1->columnCount())
            StringGrid1->column(i)->setWidth(130);
    }
    if (StringGrid1->columnCount() > 3)
        StringGrid1->column(3)->setWidth(StringGrid1->width() - 390 - 20);
    StringGrid1->setVisible(chkVerDatos->isChecked());
}
