// The spot menus: one menu a spot type, one item a group, Previous and Next through them.
#include "TBoardHighlight.h"
#include "TBoardHighlight_p.h"

#include "TMenuItemClick.h"
#include "TPopupForm.h"
#include "TSpotMenuItem.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <algorithm>

using namespace SetupEnums;

namespace {
// The type menus' captions as written; the menus bear them in the user's language.
const char* MenuCaptionSource(THighlightType type) {
    switch (type) {
    case htOptions:
        return QT_TRANSLATE_NOOP("TBoardHighlight", "&Options");
    case htSettings:
        return QT_TRANSLATE_NOOP("TBoardHighlight", "&Settings");
    case htCalibration:
        return QT_TRANSLATE_NOOP("TBoardHighlight", "&Calibration");
    }
    return "";
}

const char* const HelpCaptionSource = QT_TRANSLATE_NOOP("TBoardHighlight", "&Help");

// A component's name stays the same in every language: it comes from the caption as written.
QString NameStemOf(THighlightType type) {
    return QString::fromLatin1(MenuCaptionSource(type)).remove(QLatin1Char('&'));
}

QList<const char*> StopCaptionsOf(THighlightType type) {
    switch (type) {
    case htSettings:
        return {MenuCaptionSource(htCalibration), MenuCaptionSource(htOptions), HelpCaptionSource};
    case htCalibration:
        return {MenuCaptionSource(htOptions), HelpCaptionSource};
    case htOptions:
        return {HelpCaptionSource};
    }
    return {};
}

// A menu of the layout is found by its caption in the user's language, or as written: a
// template whose own texts have no translation into that language keeps them as written.
bool IsCaption(const QString& text, const char* source) {
    return !text.isEmpty() &&
           (text == TBoardHighlight::tr(source) || text == QLatin1String(source));
}

// Items are found by caption. A separator has an empty caption in Qt, as an untitled spot has,
// so an untitled spot would take a separator for its item: separators never match.
bool HasCaption(const QAction* action, const QString& caption) {
    return !action->isSeparator() && action->text() == caption;
}
} // namespace

QString TBoardHighlight::MenuCaptionOf(THighlightType type) {
    return tr(MenuCaptionSource(type));
}

QList<QAction*> TBoardHighlight::TypeMenuItems() const {
    QList<QAction*> found;
    if (!d->FMainMenu)
        return found;
    const char* caption = MenuCaptionSource(d->FHighlightType);
    for (QAction* action : d->FMainMenu->actions()) {
        if (!action->isSeparator() && IsCaption(action->text(), caption))
            found.append(action);
    }
    return found;
}

QMenu* TBoardHighlight::FindTypeMenu() {
    const QList<QAction*> found = TypeMenuItems();
    if (found.isEmpty())
        return nullptr;
    QAction* first = found.first();
    // A layout may hold the caption as a plain top-level item; it takes the spots' items as its
    // own menu, as a menu the spots had made would.
    if (!first->menu()) {
        auto* menu = new QMenu(first->text(), d->FMainMenu);
        first->setMenu(menu);
    }
    return first->menu();
}

QAction* TBoardHighlight::MenuItem(QMenu** menuOfItem) const {
    // Every top-level item with the type's caption is looked through, in menu order; the first
    // item captioned with the title is the group's.
    for (QAction* typeItem : TypeMenuItems()) {
        QMenu* menu = typeItem->menu();
        if (!menu)
            continue;
        for (QAction* item : menu->actions()) {
            if (HasCaption(item, d->FTitle)) {
                if (menuOfItem)
                    *menuOfItem = menu;
                return item;
            }
        }
    }
    return nullptr;
}

QString TBoardHighlight::FirstFreeName(const QString& stem) const {
    if (d->FTakenNames) {
        // The board's pass keeps the form's names for all its spots; the name given is taken.
        for (int number = 1;; ++number) {
            QString name = stem + QString::number(number);
            if (!d->FTakenNames->contains(name)) {
                d->FTakenNames->insert(name);
                return name;
            }
        }
    }
    // The form is walked once for the whole search, not once a candidate: a stem that many
    // components share would otherwise cost their number times the size of the form.
    QSet<QString> taken;
    if (QObject* owner = d->FMainMenu->parent()) {
        for (const QObject* component : owner->findChildren<QObject*>()) {
            QString name = component->objectName();
            if (name.startsWith(stem))
                taken.insert(std::move(name));
        }
    }
    for (int number = 1;; ++number) {
        QString name = stem + QString::number(number);
        if (!taken.contains(name))
            return name;
    }
}

QAction* TBoardHighlight::CreateMenuItem(QMenu* menu) {
    QObject* owner = d->FMainMenu->parent();
    // A title without any letter or "_" reduces to nothing; such an item is named after its
    // menu's stem with "Item" added, which is a valid name and still numbered to be unique.
    const QString stem = d->FMenuItemName.isEmpty()
                             ? NameStemOf(d->FHighlightType) + QStringLiteral("Item")
                             : d->FMenuItemName;
    auto* item = new TSpotMenuItem(d->FTitle, this, owner ? owner : d->FMainMenu.data());
    item->setObjectName(FirstFreeName(stem));
    menu->addAction(item);
    return item;
}

bool TBoardHighlight::MenuHoldsTitle(const QMenu* menu) const {
    if (!d->FMenuCaptions) {
        for (QAction* item : menu->actions()) {
            if (HasCaption(item, d->FTitle))
                return true;
        }
        return false;
    }
    // The board's pass reads each menu's captions once for all its spots.
    auto captions = d->FMenuCaptions->find(menu);
    if (captions == d->FMenuCaptions->end()) {
        QSet<QString> held;
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator())
                held.insert(item->text());
        }
        captions = d->FMenuCaptions->insert(menu, held);
    }
    return captions->contains(d->FTitle);
}

void TBoardHighlight::SetUpMenu() {
    if (!d->FMainMenu)
        return;
    const QString caption = MenuCaptionOf(d->FHighlightType);
    if (QMenu* menu = FindTypeMenu()) {
        if (MenuHoldsTitle(menu))
            return;
        if (!d->FTitle.isEmpty()) {
            QAction* item = CreateMenuItem(menu);
            if (d->FMenuCaptions)
                (*d->FMenuCaptions)[menu].insert(item->text());
        }
        return;
    }
    const QList<QAction*> topLevel = d->FMainMenu->actions();
    const QList<const char*> stops = StopCaptionsOf(d->FHighlightType);
    QAction* before = nullptr;
    for (QAction* action : topLevel) {
        const bool stop = std::any_of(stops.begin(), stops.end(), [action](const char* source) {
            return !action->isSeparator() && IsCaption(action->text(), source);
        });
        if (stop) {
            before = action;
            break;
        }
    }
    QObject* owner = d->FMainMenu->parent();
    auto* menu = new QMenu(caption, owner ? qobject_cast<QWidget*>(owner) : d->FMainMenu.data());
    menu->setObjectName(FirstFreeName(NameStemOf(d->FHighlightType)));
    d->FMainMenu->insertMenu(before, menu);
    if (!d->FTitle.isEmpty())
        CreateMenuItem(menu);
}

void TBoardHighlight::SetMenuChecked(bool value) {
    if (QAction* item = MenuItem())
        TSpotMenuItem::SetPinMark(item, value);
}

void TBoardHighlight::MenuItemClick(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (item && item->isChecked()) {
        if (d->FPopup) {
            d->FPopup->close();
            return;
        }
        if (!ParentIsBoard())
            return;
        for (TBoardHighlight* member : Group()) {
            if (member->d->FPopup)
                member->MenuItemClick(sender);
        }
        return;
    }
    CMMouseEnter(WParamFromPlatform);
    PinGroup();
    CMMouseLeave(WParamFromPlatform);
}

void TBoardHighlight::PreviousButtonClick(QObject*) {
    StepToNeighbour(-1);
}

void TBoardHighlight::NextButtonClick(QObject*) {
    StepToNeighbour(+1);
}

void TBoardHighlight::StepToNeighbour(int step) {
    if (!d->FMainMenu)
        return;
    QMenu* menu = nullptr;
    QAction* item = MenuItem(&menu);
    if (!menu || !item)
        return;
    const QList<QAction*> items = menu->actions();
    const int count = static_cast<int>(items.size());
    const int position = static_cast<int>(items.indexOf(item));
    if (d->FPopup)
        d->FPopup->close();
    const int target = (position + step + count) % count;
    QAction* targetItem = items.at(target);
    // The neighbour's own spot opens and pins its popup: the spot, not the item, is the sender.
    if (auto* spotItem = qobject_cast<TSpotMenuItem*>(targetItem)) {
        if (spotItem->BoundSpot())
            spotItem->BoundSpot()->MenuItemClick(this);
    } else {
        // An item of the layout's own runs its click action in the spot's name, and keeps its
        // check mark; an item without one runs nothing.
        TMenuItemClick::Run(targetItem, this);
    }
}
