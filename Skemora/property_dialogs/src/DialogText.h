#pragma once
// The dialogs' texts between the document's UTF-8 strings and Qt's.
#include <QString>

#include <string>

namespace skemora {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

}  // namespace skemora
