#pragma once

#include "bridge/JavaHost.h"

// The desktop's answer to the Java side when no JVM is embedded: it offers every method the
// game calls (same names and signatures). The quit hint becomes a short notice in the game, the
// sharing page and the score upload are logged, analytics go to the debug log.
class StandInJavaHost : public JavaHost {
  public:
    bool callStatic(const char* name, const char* signature,
                    std::span<const JavaArg> args) override;
};
