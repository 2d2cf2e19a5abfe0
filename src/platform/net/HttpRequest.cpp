/*
 * Reads and sets atomic flags in the shared state; an empty handle does nothing.
 */
#include "platform/net/HttpRequest.h"

namespace engine {

void HttpRequest::Cancel() {
    if (state_ != nullptr) state_->cancelled = true;
}

bool HttpRequest::IsPending() const {
    return state_ != nullptr && !state_->cancelled && !state_->finished;
}

}  // namespace engine
