// The path view: the track shape's path data as text in the memo.
#include "app/MainWindow.h"

#include "toolkit/controls/CheckBox.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/rtl/SystemCodePage.h"
#include "toolkit/shapes/Path.h"

void TForm4::chkVerDataChange(tk::TComponent*)
{
    // The memo is filled only while empty, on every change of the box (unchecking too), so
    // a text the user edited is kept until the next load empties it.
    if (mmData->text().isEmpty()) {
        const std::string text = Path1->dataText();
        mmData->setText(tk::fromSystemCodePage(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
    }
    mmData->setVisible(chkVerData->isChecked());
}
