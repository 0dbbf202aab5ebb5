#pragma once

// How the picture is scaled to a window larger than the game: by any factor, filling the
// window keeping its shape (smooth, the default), or by whole multiples only (sharp pixels,
// wider borders). Only a host with a resizable window (the desktop) has the choice; it
// installs its provider at start-up, and without one the settings panel offers no switch.
class WindowScaling {
  public:
    virtual ~WindowScaling() = default;
    virtual bool wholeMultiples() const = 0;
    virtual void setWholeMultiples(bool on) = 0;

    // The process-wide provider; null until a host installs one.
    static WindowScaling* installed() { return installed_; }
    static void install(WindowScaling* provider) { installed_ = provider; }

  private:
    static inline WindowScaling* installed_ = nullptr;
};
