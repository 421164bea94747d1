#pragma once

namespace tk {

class TStringGrid;

// The one link a grid accepts for editing its cells from a data source. A grid holds at most
// one; asking for a second raises EObserverException.
class IGridLink {
public:
    virtual ~IGridLink() = default;

    // The grid is being destroyed: the link must forget it.
    virtual void gridDestroyed(TStringGrid& grid) = 0;
};

} // namespace tk
