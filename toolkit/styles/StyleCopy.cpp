/*
 * Finds the style sheets a window draws on and builds a control's private copy of a style from its
 * object tree.
 */
#include "toolkit/styles/StyleCopy.h"

#include "toolkit/visual/Control.h"
#include "toolkit/core/Loader.h"
#include "toolkit/styles/DefaultStyle.h"
#include "toolkit/styles/StyleBook.h"

namespace tk {

namespace {

void markAsLook(TTreeObject& o)
{
    o.setStored(false);
    for (TTreeObject* child : o.children())
        markAsLook(*child);
}

} // namespace

StyleSources styleSourcesOf(const TTreeObject* styleBook)
{
    StyleSources sources;
    // A null pointer or an object of another class fails the cast, and the window sheet is then
    // left as StyleSources sets it up.
    if (auto* book = dynamic_cast<const TStyleBook*>(styleBook))
        sources.windowSheet = book->sheet();
    sources.defaultStyle = &defaultStyle();
    return sources;
}

TControl* createStyleCopy(const ObjectNode& style, TComponent* owner)
{
    LoadContext context;
    context.owner = owner;
    TComponent* created = Loader::createTree(style, context);
    auto* copy = dynamic_cast<TControl*>(created);
    // The cast also fails when nothing was created, and deleting a null pointer does nothing.
    if (!copy) {
        delete created;
        return nullptr;
    }
    copy->setStyleName(QString());
    // Marking waits until the whole tree exists, since it reaches only the children present at
    // that moment.
    markAsLook(*copy);
    copy->setLocked(true);
    return copy;
}

} // namespace tk
