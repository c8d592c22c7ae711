#include "ui/app_settings.h"

#include <QSettings>

#include "ui/qt_text.h"

namespace {
QString Path(const std::string& section, const std::string& key) { return Q(section) + "/" + Q(key); }
}  // namespace

std::string Get_Setting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& fallback) {
    QSettings store("TAVO_VUX_KELMORIN", Q(application));
    return store.value(Path(section, key), Q(fallback)).toString().toStdString();
}

void Save_Setting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& value) {
    QSettings store("TAVO_VUX_KELMORIN", Q(application));
    store.setValue(Path(section, key), Q(value));
}

void Delete_Setting(const std::string& application, const std::string& section, const std::string& key) {
    QSettings store("TAVO_VUX_KELMORIN", Q(application));
    store.remove(key.empty() ? Q(section) : Path(section, key));
}
