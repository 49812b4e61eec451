/*
 * The Qt side of the language component. It wraps LanguageCatalog, converting between QString and
 * std::string, and walks the windows' object trees. For translating, ApplyLanguage reads the
 * file's component entries, and ApplyToWindow finds each entry's component by name and writes the
 * text through ControlTexts. For exporting, ExportForm gathers the texts and item lists of the
 * window and of each named component into a WindowExport, which the catalog then writes. Both use
 * ComponentsOf, so they walk the components in the same order.
 */
#include "gui/localization/TKeelLanguage.h"

#include "core/localization/WindowExport.h"
#include "core/support/TextRules.h"
#include "gui/localization/ControlTexts.h"

#include <QApplication>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace vantrel {
namespace {

// The children of an object in creation order. A stack of pages (a tab widget's) raises its
// current page to the end of its children; there the pages go in page order instead.
QObjectList ChildrenInOrder(const QObject& parent) {
    // Pages sort by their index in the stack. Other children get the largest int and, because the
    // sort is stable, keep their original order after the pages. Example: pages A and B with B
    // current give the children [A, B]; with A current, [B, A], which is sorted back to [A, B].
    QObjectList children = parent.children();
    if (const auto* stack = qobject_cast<const QStackedWidget*>(&parent)) {
        const auto pageIndex = [stack](const QObject* child) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            const int index = widget != nullptr ? stack->indexOf(widget) : -1;
            return index >= 0 ? index : std::numeric_limits<int>::max();
        };
        std::stable_sort(children.begin(), children.end(),
                         [&](const QObject* left, const QObject* right) { return pageIndex(left) < pageIndex(right); });
    }
    return children;
}

// Names that begin with "qt_" belong to the insides of Qt's own widgets, not to a window's design.
void CollectComponents(const QObject& parent, std::vector<QObject*>& components) {
    // The walk also descends into unnamed and "qt_" children, so named controls inside unnamed
    // containers are still found.
    for (QObject* child : ChildrenInOrder(parent)) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_")))
            components.push_back(child);
        CollectComponents(*child, components);
    }
}

// The components of a window: every named object below it, in creation order.
std::vector<QObject*> ComponentsOf(const QWidget& form) {
    std::vector<QObject*> components;
    CollectComponents(form, components);
    return components;
}

} // namespace

TKeelLanguage::TKeelLanguage(std::filesystem::path programFolder, IniFile& settings, QObject* parent)
    : QObject(parent)
    , catalog_(std::move(programFolder), settings) {}

QString TKeelLanguage::LanguagesPath() const {
    return QString::fromStdString(catalog_.LanguagesPath());
}

void TKeelLanguage::set_LanguagesPath(const QString& path) {
    catalog_.SetLanguagesPath(path.toStdString());
}

QString TKeelLanguage::LanguagesFolder() const {
    return QString::fromStdString(catalog_.LanguagesFolder().string());
}

QString TKeelLanguage::LanguageFile() const {
    return QString::fromStdString(catalog_.CurrentLanguageFile());
}

void TKeelLanguage::TranslateForm(QWidget& form, bool exportTexts) {
    // The export comes before any translation, so the design-time English texts are written rather
    // than the translated ones.
    if (exportTexts)
        ExportForm(form, QString::fromUtf8(LanguageCatalog::kEnglishFile));
    catalog_.LoadLanguageSetting();
    // When the chosen file is missing, the window keeps its design-time texts.
    if (catalog_.LanguageFileExists(catalog_.CurrentLanguageFile()))
        ApplyLanguage(&form, LanguageFile());
    catalog_.SaveLanguageSetting();
}

void TKeelLanguage::LoadMessages(MessageTable& messages, bool exportMessages) {
    catalog_.LoadMessages(messages, exportMessages);
}

void TKeelLanguage::ListLanguages(QStringList& names) {
    std::vector<std::string> displayNames;
    catalog_.ListLanguages(displayNames);
    for (const std::string& name : displayNames)
        names.append(QString::fromStdString(name));
}

int TKeelLanguage::IndexOfCurrentLanguage(QStringList& names) const {
    std::vector<std::string> list;
    for (const QString& name : names)
        list.push_back(name.toStdString());
    const int index = catalog_.IndexOfCurrentLanguage(list);
    // Names beyond the caller's original count are the ones the catalog appended; they are copied
    // back in order.
    for (auto added = list.begin() + names.size(); added != list.end(); ++added)
        names.append(QString::fromStdString(*added));
    return index;
}

void TKeelLanguage::SelectLanguage(const QString& displayName) {
    if (const auto file = catalog_.FileWithDisplayName(displayName.toStdString()))
        SetLanguageFile(QString::fromStdString(*file));
}

void TKeelLanguage::SetLanguageFile(const QString& fileName) {
    catalog_.SetLanguageFile(fileName.toStdString());
    ApplyLanguage(nullptr, fileName);
}

void TKeelLanguage::ApplyLanguage(QWidget* form, const QString& fileName) {
    const std::vector<ComponentEntry> entries = catalog_.ComponentEntries(fileName.toStdString());
    if (form != nullptr) {
        ApplyToWindow(*form, entries);
        return;
    }
    // Windows without an object name are skipped, because entries are matched to windows by name.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->objectName().isEmpty())
            ApplyToWindow(*window, entries);
}

void TKeelLanguage::ApplyToWindow(QWidget& form, const std::vector<ComponentEntry>& entries) const {
    const std::string window = form.objectName().toStdString();
    std::unordered_map<std::string, QObject*> components;
    for (QObject* component : ComponentsOf(form))
        components.try_emplace(ToLowerAscii(component->objectName().toStdString()), component);

    for (const ComponentEntry& entry : entries) {
        // The window's name is compared exactly, while component names ignore letter case.
        if (entry.key.window != window || catalog_.Exclusions().Excludes(entry.key))
            continue;
        // An entry with an empty component name applies to the window itself.
        QObject* target = &form;
        if (!entry.key.component.empty()) {
            const auto found = components.find(ToLowerAscii(entry.key.component));
            if (found == components.end())
                continue;
            target = found->second;
        }
        const QString text = QString::fromStdString(entry.text);
        // Both writers are tried because the entry's path may name either an item or a property;
        // each leaves the object alone when the path is not of its kind.
        ControlTexts::WriteItem(*target, entry.key.propertyPath, text);
        ControlTexts::Write(*target, entry.key.propertyPath, text);
    }
}

void TKeelLanguage::ExportForm(const QWidget& form, const QString& fileName) {
    WindowExport window(form.objectName().toStdString(), catalog_.Exclusions());
    if (!window.WindowExcluded()) {
        for (const std::string_view property : ControlTexts::kExportedProperties)
            if (const auto text = ControlTexts::Read(form, property))
                window.AddText("", property, text->toStdString());
        for (const QObject* component : ComponentsOf(form)) {
            const std::string name = component->objectName().toStdString();
            if (window.ComponentExcluded(name))
                continue;
            // Within each component, the item lists are recorded before its properties.
            ControlTexts::VisitItems(*component, [&](std::string_view family, int index, const QString& text) {
                window.AddItemText(name, family, index, text.toStdString());
            });
            for (const std::string_view property : ControlTexts::kExportedProperties)
                if (const auto text = ControlTexts::Read(*component, property))
                    window.AddText(name, property, text->toStdString());
        }
    }
    // The catalog receives the export even for an excluded window, which then contains no texts.
    catalog_.ExportWindow(window, fileName.toStdString());
}

QString TKeelLanguage::GetComponentText(const QString& key, const QString& defaultText) const {
    return QString::fromStdString(catalog_.GetComponentText(key.toStdString(), defaultText.toStdString()));
}

} // namespace vantrel
