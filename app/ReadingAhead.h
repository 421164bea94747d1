#pragma once

#include <functional>
#include <thread>

// Reads ahead, on one thread of its own, what the window needs when it is built, so that the
// reading overlaps Qt's connection to the display: first the system's font configuration (its
// files and the font caches) for the window's first text, then whatever else is given.
// The font configuration is fontconfig's own, which may be asked for from any thread; Qt's
// font database asks it for the same configuration and gets the one read here, or reads it
// itself if it asks first.
class ReadingAhead {
public:
    explicit ReadingAhead(std::function<void()> more);
    ~ReadingAhead();
    ReadingAhead(const ReadingAhead&) = delete;
    ReadingAhead& operator=(const ReadingAhead&) = delete;

private:
    std::thread m_reading;
};
