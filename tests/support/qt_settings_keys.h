#pragma once
// What QSettings reads in an INI file: every key with its type and value as
// QVariant shows them, so that a change of either shows in a comparison.

#include <QDebug>
#include <QSettings>
#include <QVariant>
#include <filesystem>
#include <map>
#include <string>

namespace gallopex::testing {

inline std::string shownValue(const QVariant& value) {
  QString text;
  QDebug(&text) << value;
  return text.toStdString();
}

inline std::map<std::string, std::string> qtSettingsKeys(const std::filesystem::path& file) {
  QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
  std::map<std::string, std::string> keys;
  for (const QString& key : qt.allKeys()) keys[key.toStdString()] = shownValue(qt.value(key));
  return keys;
}

}  // namespace gallopex::testing
