/*
 * Fills the class registry with the shapes, the styles and then the controls, in one pass that
 * runs once per process. Classes with properties of their own mostly do this through a static
 * registerClass, while the others get a ClassBuilder entry here that gives their name and their
 * parent's name. Parents are given as text, and those named here are registered on an earlier line
 * than their children, an order to keep when adding a class.
 */
#include "toolkit/controls/Registration.h"

#include "toolkit/controls/StyledControl.h"
#include "toolkit/shapes/Registration.h"
#include "toolkit/styles/Registration.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ExpanderButton.h"
#include "toolkit/controls/Header.h"
#include "toolkit/controls/HeaderItem.h"
#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/SizeGrip.h"
#include "toolkit/controls/SmallScrollBar.h"
#include "toolkit/controls/SpeedButton.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/controls/Thumb.h"
#include "toolkit/controls/Track.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/core/ClassBuilder.h"

#include <mutex>

namespace tk {

// Each class registers its own properties beside its code; the kinds that add no property of
// their own are only named here.
void registerControlClasses()
{
    // Later calls return at once, and a call from another thread waits until the first is done. If
    // the lambda throws, the flag stays unset and the next call runs the whole list again.
    static std::once_flag once;
    std::call_once(once, [] {
        registerShapeClasses();
        registerStyleClasses();
        TStyledControl::registerClass();
        // The pure virtual destructor keeps TTextControl from being created, but THeaderItem below
        // names it as its parent.
        TTextControl::registerClass();
        TLabel::registerClass();
        TButton::registerClass();
        ClassBuilder<TSpeedButton>("TSpeedButton", u"TButton").styled();
        TCheckBox::registerClass();
        ClassBuilder<TRadioButton>("TRadioButton", u"TCheckBox").styled();
        ClassBuilder<TPanel>("TPanel", u"TStyledControl").styled();
        TStatusBar::registerClass();
        ClassBuilder<TSizeGrip>("TSizeGrip", u"TStyledControl").styled();
        TProgressBar::registerClass();
        ClassBuilder<TThumb>("TThumb", u"TStyledControl").styled();
        TTrack::registerClass();
        TTrackBar::registerClass();
        ClassBuilder<THueTrackBar>("THueTrackBar", u"TTrackBar").styled();
        TScrollBar::registerClass();
        ClassBuilder<TSmallScrollBar>("TSmallScrollBar", u"TScrollBar").styled();
        THeader::registerClass();
        ClassBuilder<THeaderItem>("THeaderItem", u"TTextControl").styled();
        // Unlike the other builders in this list, this one adds a property.
        ClassBuilder<TExpanderButton>("TExpanderButton", u"TStyledControl")
            .styled()
            .boolProp("IsExpanded", &TExpanderButton::isExpanded, &TExpanderButton::setExpanded);
    });
}

} // namespace tk
