/*
 * Compares the depth of the base box test with the remembered overlap, so only changes are
 * written: depths 0, 0.2, 0.3, 0 give one begin and one end.
 */
#include "world/TriggerBox.h"

#include "base/Debug.h"

TriggerBox::TriggerBox(const Matrix* localMatrix, Transform* parent) : Actor(localMatrix, parent, {}) {}

SphereContact TriggerBox::TestSphere(const Vector3& center, float radius) {
    const SphereContact contact = Actor::TestSphere(center, radius);
    if (contact.depth != 0.0f && !overlapping) {
        DebugOutput("\n\nbegin overlap\n\n");
        overlapping = true;
    } else if (contact.depth == 0.0f && overlapping) {
        DebugOutput("\n\nend overlap\n\n");
        overlapping = false;
    }
    return contact;
}
