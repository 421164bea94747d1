/*
 * Keeps the ShowSizeGrip setting apart from the look that displays it. The setting can change
 * before a look exists: setShowSizeGrip stores it, and applyStyle passes it to the "sizegrip" part
 * of each new copy. freeStyle forgets the part before the copy is destroyed.
 */
#include "toolkit/controls/StatusBar.h"

#include "toolkit/core/ClassBuilder.h"

namespace tk {

TStatusBar::TStatusBar(TComponent* owner)
    : TStyledControl(owner)
{
}

void TStatusBar::setShowSizeGrip(bool show)
{
    m_showSizeGrip = show;
    if (m_sizeGrip)
        m_sizeGrip->setVisible(show);
}

void TStatusBar::applyStyle()
{
    TStyledControl::applyStyle();
    m_sizeGrip = stylePart<TControl>(u"sizegrip");
    if (m_sizeGrip)
        m_sizeGrip->setVisible(m_showSizeGrip);
}

void TStatusBar::freeStyle()
{
    m_sizeGrip = nullptr;
    TStyledControl::freeStyle();
}

void TStatusBar::registerClass()
{
    ClassBuilder<TStatusBar>("TStatusBar", u"TStyledControl")
        .styled()
        .boolProp("ShowSizeGrip", &TStatusBar::showSizeGrip, &TStatusBar::setShowSizeGrip);
}

} // namespace tk
