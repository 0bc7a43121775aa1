#pragma once

#include <QJsonObject>
#include <QString>

namespace quillmere {
class Outline;
}

// The JSON form of an outline database: header fields, tree settings and
// the items as nested "children" arrays. Texts are the stored bytes read as
// Windows-1252 (each byte one character), with LF line breaks.
namespace OutlineJson {

// Deeper nesting than this cannot be held by the JSON reader.
constexpr int MaxDepth = 400;

// False with a message when the outline nests too deeply.
bool toJson(const quillmere::Outline &outline, QJsonObject *json, QString *error);
// False with a message naming the faulty field.
bool fromJson(const QJsonObject &json, quillmere::Outline &outline, QString *error);

} // namespace OutlineJson
