#include "toolkit/styles/Registration.h"

#include "toolkit/styles/StyleBook.h"

namespace tk {

void registerStyleClasses()
{
    TStyleBook::registerClass();
}

} // namespace tk
