/*
 * Runs the toast's fades as a routine that starts a tween and then waits out its length.
 */
#include "screens/RbToast.h"

#include "engine/scene/FieldReader.h"
#include "engine/tween/Tween.h"

namespace contrail {

void RbToast::Read(engine::FieldReader& fields) { fields.Read("m_fDuration", m_fDuration); }

void RbToast::StartToast() { StartRoutine(Toast()); }

engine::Routine RbToast::Toast() {
    engine::Tween::Fade(&gameObject(), 1.0f, m_fDuration);
    // Without this wait the fade-out would start together with the fade-in.
    co_await engine::WaitForSeconds{m_fDuration};
    engine::Tween::Fade(&gameObject(), 0.0f, m_fDuration);
    co_await engine::WaitForSeconds{m_fDuration};
}

}  // namespace contrail
