#pragma once
// The pointer events a component can receive: implement the interface and the
// event system calls it. Events go to the topmost raycast target under the
// pointer, or to the nearest parent of it that has a handler of that kind.
// (Six one-method interfaces kept together, as they are always used together.)
#include "platform/ui/PointerEventData.h"

namespace engine {

// A component that implements a handler interface but wants events only at
// times (a text only while it has links) implements this as well.
class IPointerEventFilter {
public:
    virtual ~IPointerEventFilter() = default;
    virtual bool AcceptsPointerEvents() const = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Down and up on the same handler, without a drag taken by another handler in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
