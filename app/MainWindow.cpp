/*
 * Builds the window from its stored definition and ties the result to this class. The constructor
 * loads the definition, passing handler() to turn event names into calls on this object, and
 * findComponents() then fills the component fields by name. Shortcuts and the creation step come
 * afterwards, because addShortcuts() and FormCreate read those fields. Form4 points at the window
 * from the start of construction until its destruction, unless another window has replaced it.
 */
#include "app/MainWindow.h"

#include "resources/ProgramResources.h"
#include "toolkit/app/OpenDialog.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/data/BindDBGridLink.h"
#include "toolkit/data/BindScopeDB.h"
#include "toolkit/data/BindingsList.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/edits/SpinBox.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/scene3d/Grid3D.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "toolkit/shapes/Path.h"
#include "toolkit/shapes/Rectangle.h"
#include "toolkit/styles/StyleBook.h"

TForm4* Form4 = nullptr;

namespace {

// Finds a component of the window by name, as the class the window declares it with.
template <class T>
void find(tk::TComponent& window, T*& field, const char* name)
{
    // T comes from the field's own declaration, so the cast checks the component's class against
    // it. A missing name and a component of another class both leave null here and end in the
    // exception below.
    field = dynamic_cast<T*>(window.findComponent(QString::fromLatin1(name)));
    if (!field) {
        throw tk::EReadError(QStringLiteral("the window definition has no component '%1' of the expected class")
                                 .arg(QLatin1String(name)));
    }
}

} // namespace

TForm4::TForm4(tk::TComponent* owner)
    : tk::TForm(owner)
{
    Form4 = this;
    registerProgramResources();
    registerClass();
    loadDefinition(mainWindowDefinition(), [this](QStringView name) { return handler(name); });
    // addShortcuts() copies the Button4 and btnSalir pointers, and FormCreate lays out through
    // Rectangle1 and StringGrid1, so the fields must be filled before either runs.
    findComponents();
    takeFileDrops();
    addShortcuts();
    doCreate();
}

TForm4::~TForm4()
{
    // Done while the TForm4 part still exists, because the bound handlers call its methods through
    // this.
    destroyComponents();
    // With window A created and then B, destroying A leaves Form4 at B.
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::registerClass()
{
    tk::ClassBuilder<TForm4>("TForm4", u"TForm");
}

tk::TNotifyEvent TForm4::handler(QStringView name)
{
    using Method = void (TForm4::*)(tk::TComponent*);
    static const std::pair<const char*, Method> table[] = {
        {"CheckBox1Change", &TForm4::CheckBox1Change},
        {"Button4Click", &TForm4::Button4Click},
        {"tbEscalaChange", &TForm4::tbEscalaChange},
        {"tbColorChange", &TForm4::tbColorChange},
        {"lblhttpClick", &TForm4::lblhttpClick},
        {"FormResize", &TForm4::FormResize},
        {"chkVerDatosChange", &TForm4::chkVerDatosChange},
        {"chkVerDataChange", &TForm4::chkVerDataChange},
        {"SpinBox1Change", &TForm4::SpinBox1Change},
        {"FormCreate", &TForm4::FormCreate},
        {"btnSalirClick", &TForm4::btnSalirClick},
    };
    for (const auto& [n, m] : table) {
        // Letter case does not count: "formresize" finds FormResize. The returned function holds a
        // plain this, so it must not be called once the window is gone.
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return [this, m = m](tk::TComponent* sender) { (this->*m)(sender); };
    }
    // A name without a row in the table gives an empty function, not an exception.
    return {};
}

void TForm4::findComponents()
{
    // Once this returns, each field listed is non-null, and the layout code uses them unchecked. A
    // new component needs its own line here, or its field keeps the null it has in the header.
    find(*this, Path1, "Path1");
    find(*this, OpenDialog1, "OpenDialog1");
    find(*this, Viewport3D1, "Viewport3D1");
    find(*this, Layer3D1, "Layer3D1");
    find(*this, FloatAnimation1, "FloatAnimation1");
    find(*this, CheckBox1, "CheckBox1");
    find(*this, FloatAnimation2, "FloatAnimation2");
    find(*this, FloatAnimation3, "FloatAnimation3");
    find(*this, Button4, "Button4");
    find(*this, StyleBook1, "StyleBook1");
    find(*this, tbEscala, "tbEscala");
    find(*this, lblScala, "lblScala");
    find(*this, tbColor, "tbColor");
    find(*this, lblColor, "lblColor");
    find(*this, StatusBar1, "StatusBar1");
    find(*this, Panel1, "Panel1");
    find(*this, Label1, "Label1");
    find(*this, Panel2, "Panel2");
    find(*this, lblhttp, "lblhttp");
    find(*this, Rectangle1, "Rectangle1");
    find(*this, FloatAnimation4, "FloatAnimation4");
    find(*this, StringGrid1, "StringGrid1");
    find(*this, Grid3D1, "Grid3D1");
    find(*this, chkVerDatos, "chkVerDatos");
    find(*this, _ClientDataSet1, "_ClientDataSet1");
    find(*this, DataSource2, "DataSource2");
    find(*this, cdslat, "cdslat");
    find(*this, cdslon, "cdslon");
    find(*this, cdsele, "cdsele");
    find(*this, cdstime, "cdstime");
    find(*this, Panel3, "Panel3");
    find(*this, ProgressBar1, "ProgressBar1");
    find(*this, lblNumPuntos, "lblNumPuntos");
    find(*this, BindingsList1, "BindingsList1");
    find(*this, BindScopeDB1, "BindScopeDB1");
    find(*this, DBLinkStringGrid11, "DBLinkStringGrid11");
    find(*this, BindDBGridLink1, "BindDBGridLink1");
    find(*this, chkVerData, "chkVerData");
    find(*this, mmData, "mmData");
    find(*this, SpinBox1, "SpinBox1");
    find(*this, Label2, "Label2");
    find(*this, btnSalir, "btnSalir");
}
