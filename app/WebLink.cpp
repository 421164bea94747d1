// The status bar's web link: a click pulses the link text and opens the address.
#include "app/MainWindow.h"

#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/app/Shell.h"
#include "toolkit/controls/Label.h"

void TForm4::lblhttpClick(tk::TComponent*)
{
    // Off and on again restarts the pulse from its beginning, whatever state it was in.
    FloatAnimation4->setEnabled(false);
    FloatAnimation4->setEnabled(true);
    tk::openInBrowser(lblhttp->text());
}
