#pragma once
// The interface of every per-scene manager. The scene manager calls these in its list order.

#include <string>

namespace contrail {

class BaseManager {
public:
    virtual ~BaseManager() = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void LateUpdate() = 0;
    // Ends the manager for this scene; every implementation also drops its own singleton instance so
    // that the next scene gets a newly constructed manager.
    virtual void Destroy() = 0;
    // The manager's text form, as the "Manager: " log line shows it: its class name.
    virtual std::string ToString() const = 0;
};

}  // namespace contrail
