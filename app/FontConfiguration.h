#pragma once

#include <thread>

// Reads the system's font configuration (its files and the font caches) on a thread of its
// own, so that the reading overlaps the connection to the display and the building of the
// window: the window's first text then finds it read. The reading is fontconfig's own, which
// may be called from any thread; Qt's font database asks it for the same configuration and
// gets the one read here, or reads it itself if it asks first.
class FontConfigurationReading {
public:
    FontConfigurationReading();
    ~FontConfigurationReading();
    FontConfigurationReading(const FontConfigurationReading&) = delete;
    FontConfigurationReading& operator=(const FontConfigurationReading&) = delete;

private:
    std::thread m_reading;
};
