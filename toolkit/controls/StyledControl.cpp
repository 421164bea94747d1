/*
 * Gives a control its look: needStyle calls applyStyleLookup the first time, which finds a style
 * node, copies it, inserts the copy as first child and lets applyStyle bind the parts. dropStyle
 * undoes this, calling freeStyle while the parts still exist. Subclasses therefore hold part
 * pointers only between applyStyle and freeStyle.
 */
#include "toolkit/controls/StyledControl.h"

#include "toolkit/visual/ControlHost.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectNode.h"
#include "toolkit/styles/DefaultStyle.h"
#include "toolkit/styles/StyleBook.h"
#include "toolkit/styles/StyleLookup.h"
#include "toolkit/styles/StyleCopy.h"
#include "toolkit/styles/StyleSheet.h"

namespace tk {


TStyledControl::TStyledControl(TComponent* owner)
    : TControl(owner)
{
}

TStyledControl::~TStyledControl()
{
    // The copy is owned by this control and destroyed with it; forget it first.
    m_resource = nullptr;
}

void TStyledControl::setStyleLookup(const QString& name)
{
    if (name == m_styleLookup)
        return;
    m_styleLookup = name;
    // Before the first attempt the name is only stored, and needStyle uses it later.
    if (m_styleTried)
        applyStyleLookup();
}

void TStyledControl::loaded()
{
    TControl::loaded();
}

void TStyledControl::needStyle()
{
    if (!m_styleTried)
        applyStyleLookup();
}

void TStyledControl::dropStyle()
{
    if (!m_resource)
        return;
    freeStyle();
    TControl* old = m_resource;
    // Cleared before the delete, so code that runs during it finds no resource instead of a
    // half-destroyed one.
    m_resource = nullptr;
    delete old;
}

void TStyledControl::applyStyleLookup()
{
    // Set even if no style is found, so needStyle does not repeat a failed search at each paint.
    m_styleTried = true;
    dropStyle();

    StyleRequest request;
    request.styleLookup = m_styleLookup;
    request.ownStyleName = styleName();
    request.className = className();
    if (const ClassInfo* info = classInfo(); info && info->parent())
        request.parentClassName = info->parent()->name();
    const TTreeObject* book = host() ? host()->styleSheet() : nullptr;
    const ObjectNode* node = lookupStyle(request, styleSourcesOf(book));
    if (!node)
        return;
    TControl* copy = createStyleCopy(*node, this);
    if (!copy)
        return;
    copy->setBounds(0, 0, width(), height());
    copy->setAlign(TAlignLayout::Contents);
    insertChild(0, copy);
    m_resource = copy;
    // The copy is laid out before applyStyle because overrides read part sizes there, as TTrack
    // does with its thumb.
    realign();
    applyStyle();
    // The control may have gained the focus before this copy existed, so the trigger is applied to
    // it now.
    if (isFocused())
        applyTriggers(u"IsFocused");
    repaint();
}

TTreeObject* TStyledControl::findStylePart(QStringView name) const
{
    if (!m_resource)
        return nullptr;
    if (m_resource->styleName().compare(name, Qt::CaseInsensitive) == 0)
        return m_resource;
    return m_resource->findStyleResource(name);
}

void TStyledControl::registerClass()
{
    ClassBuilder<TStyledControl>("TStyledControl", u"TControl")
        .styled()
        .stringProp("StyleLookup", &TStyledControl::styleLookup, &TStyledControl::setStyleLookup);
}

} // namespace tk
