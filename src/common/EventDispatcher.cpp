/*
 * Hands out the one bus, which no exit-time destructor destroys.
 */
#include "common/EventDispatcher.h"

EventController& EventDispatcher::Controller() {
    static EventController* const m_eventController = new EventController();
    return *m_eventController;
}
