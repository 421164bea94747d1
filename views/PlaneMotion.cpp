// The 3D scene's handlers: the tilt, push-back and spin animations, and the plane's scale.
#include "app/MainWindow.h"

#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/scene3d/Layer3D.h"

void TForm4::CheckBox1Change(tk::TComponent*)
{
    FloatAnimation1->setEnabled(CheckBox1->isChecked());
    FloatAnimation2->setEnabled(CheckBox1->isChecked());
    FloatAnimation3->setEnabled(CheckBox1->isChecked());
}

void TForm4::tbEscalaChange(tk::TComponent*)
{
    // The plane grows within its own plane; its depth scale stays 1.
    tk::Vector3D scale = Layer3D1->scale();
    scale.setX(tbEscala->value());
    Layer3D1->setScale(scale);
    scale = Layer3D1->scale();
    scale.setY(tbEscala->value());
    Layer3D1->setScale(scale);
}
