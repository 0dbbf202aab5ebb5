#include "fight/MenuScreens.h"

MenuScreens& menuScreens() {
    static MenuScreens screens;
    return screens;
}
