#pragma once
// Object names of indexed controls: control k of the array Name is named
// "Name_k" ("Label1_3", "Command2_0").

#include <QString>

namespace gallopex::ui {

inline QString indexedName(const QString& name, int k) { return name + QLatin1Char('_') + QString::number(k); }
inline QString indexedName(const char* name, int k) { return indexedName(QString::fromLatin1(name), k); }

}  // namespace gallopex::ui
