/*
 * Holds the single shared set of ports, created on first use.
 */
#include "ui/FlowPorts.h"

FlowPorts& FlowPorts::Get() {
    static FlowPorts ports;
    return ports;
}

void FlowPorts::Reset() {
    Get() = FlowPorts{};
}
