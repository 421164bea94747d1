#pragma once

namespace tk {

class TClientDataSet;

// What a table tells the controls bound to it. Notifications of opening and closing are held
// back while the table's controls are disabled; releasing them sends one catch-up notification.
class IDataSetObserver {
public:
    virtual ~IDataSetObserver() = default;

    // The table opened, closed or was released from disableControls(): the observer looks at
    // the table's present state and follows it. May throw; the table passes the exception on
    // after every observer has been told.
    virtual void dataSetChanged(TClientDataSet& dataSet) = 0;
    // The table is being destroyed: the observer must forget it.
    virtual void dataSetDestroyed(TClientDataSet& dataSet) = 0;
};

} // namespace tk
