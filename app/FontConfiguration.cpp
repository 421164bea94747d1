/*
 * Runs FcInit on its own thread, which the destructor must join.
 */
#include "app/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

FontConfigurationReading::FontConfigurationReading()
    : m_reading([] { FcInit(); })
{
}

FontConfigurationReading::~FontConfigurationReading()
{
    m_reading.join();
}
