#include "toolkit/scene3d/PlainObject3D.h"

#include "toolkit/core/ClassBuilder.h"

namespace tk {

TPlainObject3D::TPlainObject3D(TComponent* owner, QString kindName)
    : TControl3D(owner)
    , m_kindName(std::move(kindName))
{
}

void TPlainObject3D::registerKinds()
{
    ClassRegistry& registry = ClassRegistry::instance();
    const auto add = [&registry](const QString& name) -> ClassInfo& {
        return registry.add(name, u"TControl3D", [name](TComponent* owner) -> TComponent* {
            return new TPlainObject3D(owner, name);
        });
    };
    add(QStringLiteral("TDummy"));
    ClassInfo& camera = add(QStringLiteral("TCamera"));
    ClassInfo& light = add(QStringLiteral("TLight"));
    // Settings that matter only to a renderer with lights and scene cameras, accepted so that
    // definitions holding them can be read.
    const auto accept = [](ClassInfo& info, const char* name) {
        PropertyAccess p;
        p.name = QLatin1String(name);
        p.load = [](TComponent&, const ObjectValue&, const LoadContext&) {};
        info.addProperty(std::move(p));
    };
    accept(camera, "Target");
    for (const char* name : {"LightType", "Color", "SpotCutOff", "SpotExponent"})
        accept(light, name);
}

} // namespace tk
