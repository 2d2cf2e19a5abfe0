#pragma once
// A source of raw input events, polled once at the start of each frame.
namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Queues this frame's events with Input::Enqueue.
    virtual void Poll() = 0;
};

}  // namespace engine
