#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tk {

struct ObjectProperty;

// Every member has an initializer, so designated initializers may leave any of them out
// without a missing-initializer warning.

// One property value of the object text, as written: the reader keeps numbers as their text
// and does not know which property expects which kind; the loader converts.
struct ObjectValue {
    enum class Kind { Integer, Float, String, Identifier, Set, StringList, Collection, Bytes };

    Kind kind = Kind::Integer;
    // Integer and Float: the number exactly as written; String: the decoded text;
    // Identifier: the word, dots included (claRed, True, alClient, Form4.Button4Click).
    QString text{};
    // Integer and Float: the value of text.
    double number = 0;
    // Set: the identifiers between the brackets; StringList: the decoded strings.
    QStringList items{};
    // Collection: the properties of each item, in order.
    std::vector<std::vector<ObjectProperty>> collection{};
    // Bytes: the data decoded from its hexadecimal digits.
    QByteArray bytes{};
    // Where the value starts, counted from 1; 0 for a value that was not read from text.
    int line = 0;

    // Line numbers take part, so two trees compare equal only when read from the same layout.
    [[nodiscard]] bool operator==(const ObjectValue&) const = default;
};

// "Name = value"; the name may be dotted to reach a sub-object (Fill.Color).
struct ObjectProperty {
    QString name{};
    ObjectValue value{};
    int line = 0;

    [[nodiscard]] bool operator==(const ObjectProperty&) const = default;
};

// "object Name: TClass" ... "end"; the name may be empty ("object TRectangle").
struct ObjectNode {
    QString name{};
    QString className{};
    // Written with the keyword "inherited" instead of "object".
    bool isInherited = false;
    int line = 0;
    std::vector<ObjectProperty> properties{};
    // Child objects in the order written, which is their drawing order.
    std::vector<ObjectNode> children{};

    [[nodiscard]] bool operator==(const ObjectNode&) const = default;
};

} // namespace tk
