#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace vantrel {

// Where the texts that language files name live on Qt objects. One table maps each property path
// onto the objects that have it: "Caption" (the visible caption: a window's title, a tab page's
// tab text, a button's, label's or menu action's text, a group box's or menu's title), "Hint"
// (the tool tip), "Text" (an edit's or combo box's text), and the item lists "HeaderSections"
// (the columns of a GameListView) and "Sections" (the sections of a SectionHeader). A new kind of
// control becomes translatable by a row in that table.
class ControlTexts {
public:
    // The properties that a window and each of its components export, in this order.
    static constexpr std::array<std::string_view, 4> kExportedProperties = {"Caption", "Hint", "Text",
                                                                            "AccessibleName"};

    using ItemVisitor = std::function<void(std::string_view family, int index, const QString& text)>;

    // The text of a property (name compared without regard to letter case); nullopt when the
    // object has no such property.
    static std::optional<QString> Read(const QObject& object, std::string_view property);
    // Sets a property found in the table; failing that, a writable text property of the object's
    // Qt class of that name (letter case ignored), other than its objectName. False when there is
    // neither.
    static bool Write(QObject& object, std::string_view property, const QString& text);

    // Every item of the object's item lists, in order. Only objects of exactly the list's class
    // have its items.
    static void VisitItems(const QObject& object, const ItemVisitor& visit);
    // Sets the item that a path such as "HeaderSections.Item[2].Text" names: the path contains the
    // list's name, and the index must be a number within the list. False when nothing was set.
    static bool WriteItem(QObject& object, std::string_view propertyPath, const QString& text);
};

} // namespace vantrel
