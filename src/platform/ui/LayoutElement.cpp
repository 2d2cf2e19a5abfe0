/*
 * Passes the layout overrides through the Reflector by name, without clamping, so negative values
 * keep meaning "not set".
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Reflector.h"

namespace engine {

void LayoutElement::Reflect(Reflector& r) {
    r.Field("ignoreLayout", ignoreLayout);
    r.Field("preferredWidth", preferredWidth);
    r.Field("preferredHeight", preferredHeight);
    r.Field("flexibleWidth", flexibleWidth);
    r.Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine
