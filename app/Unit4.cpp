/*
 * Loads the window from its stored definition and turns the event names in it into method calls
 * through handler(). Creation leads on to the layout step, which is empty here, and the exit
 * button closes the form. Form4 follows the window created last.
 */
#include "app/Unit4.h"

#include "resources/ProgramResources.h"
#include "toolkit/core/ClassBuilder.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(tk::TComponent* owner)
    : tk::TForm(owner)
{
    Form4 = this;
    registerProgramResources();
    registerClass();
    loadDefinition(unit4Definition(), [this](QStringView name) { return handler(name); });
    findComponents();
    doCreate();
}

TForm4::~TForm4()
{
    destroyComponents();
    // Another window may have taken Form4 since; then it is left alone.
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
        {"FormCreate", &TForm4::FormCreate},
        {"FormResize", &TForm4::FormResize},
        {"chkVerDatosChange", &TForm4::chkVerDatosChange},
        {"btnSalirClick", &TForm4::btnSalirClick},
    };
    for (const auto& [n, m] : table) {
        // Letter case is ignored, so "formcreate" finds FormCreate.
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return [this, m](tk::TComponent* sender) { (this->*m)(sender); };
    }
    // An unknown name yields an empty function.
    return {};
}

void TForm4::findComponents() {}

void TForm4::FormCreate(tk::TComponent*)
{
    // Null will do as the sender, since FormResize does not read it.
    FormResize(nullptr);
}

void TForm4::FormResize(tk::TComponent*) {}

void TForm4::chkVerDatosChange(tk::TComponent*) {}

void TForm4::btnSalirClick(tk::TComponent*)
{
    close();
}
