#pragma once

#include "toolkit/core/LoadContext.h"
#include "toolkit/graphics/AlphaColor.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tk {

class TComponent;
struct ObjectValue;

// One property of a registered class: how a definition sets it and, for the properties that
// animations and triggers reach by name, how it is read and written at run time.
struct PropertyAccess {
    QString name; // may be dotted: "Fill.Color", "Position.X"
    std::function<void(TComponent&, const ObjectValue&, const LoadContext&)> load;
    std::function<float(const TComponent&)> getFloat;
    std::function<void(TComponent&, float)> setFloat;
    std::function<AlphaColor(const TComponent&)> getColor;
    std::function<void(TComponent&, AlphaColor)> setColor;
    // The value as text, for trigger conditions ("IsMouseOver=true").
    std::function<QString(const TComponent&)> getText;
};

class ClassInfo {
public:
    using Factory = std::function<TComponent*(TComponent* owner)>;

    ClassInfo(QString name, QString parentName, Factory factory);

    [[nodiscard]] const QString& name() const { return m_name; }
    // The parent class, found by its name when first asked for: classes may register in any
    // order, as long as the parent is registered before a definition needs the class.
    [[nodiscard]] const ClassInfo* parent() const;
    [[nodiscard]] TComponent* create(TComponent* owner) const;
    [[nodiscard]] bool canCreate() const { return static_cast<bool>(m_factory); }

    // A styled control takes its look from a style; a style search does not descend into one.
    [[nodiscard]] bool isStyledControl() const;
    void setStyledControl(bool styled);

    // Finds a property of this class or an ancestor, without regard to case.
    [[nodiscard]] const PropertyAccess* findProperty(QStringView name) const;
    PropertyAccess& addProperty(PropertyAccess property);
    [[nodiscard]] bool inheritsFrom(const ClassInfo* other) const;

private:
    QString m_name;
    QString m_parentName;
    mutable const ClassInfo* m_parent = nullptr;
    Factory m_factory;
    std::optional<bool> m_styled;
    QHash<QString, std::shared_ptr<PropertyAccess>> m_properties; // key: lower-case name
};

// Every class a definition may name, by name. Classes register themselves once, at start.
class ClassRegistry {
public:
    static ClassRegistry& instance();

    // Registers a class under the name of its parent (empty for a root class); the parent may
    // register later.
    ClassInfo& add(const QString& name, QStringView parentName, ClassInfo::Factory factory);
    [[nodiscard]] const ClassInfo* find(QStringView name) const;
    [[nodiscard]] ClassInfo* findMutable(QStringView name);
    // Counts the classes added and the classes made styled controls or not, so that what is
    // worked out from the classes can tell when to work it out again.
    [[nodiscard]] std::uint64_t changes() const { return m_changes; }

private:
    friend class ClassInfo;

    std::uint64_t m_changes = 1;
    std::unordered_map<QString, std::unique_ptr<ClassInfo>> m_classes; // key: lower-case name
};

} // namespace tk
