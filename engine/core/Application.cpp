/*
 * Keeps one unowned pointer to the application built last; destroying an older one leaves it
 * registered.
 */
#include "core/Application.h"

namespace eng {

namespace {
Application* gApplication = nullptr;
}

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() {
    return gApplication;
}

}  // namespace eng
