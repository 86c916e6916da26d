// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window reopens: its remembered place and size, brought back onto the screen it would
// open on. A laptop taken off its second monitor, or a settings store edited by hand, must not open the
// window out of sight or a few pixels wide. Standard C++ only, pixels.
namespace vendrelle {

struct RectangleEcran {
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    friend bool operator==(const RectangleEcran&, const RectangleEcran&) = default;
};

// `voulu`: the remembered rectangle; `ecran`: the usable part of the screen; `minimum`: the smallest
// useful size (the whole menu bar); `defaut`: the size of a first start. A size below the minimum takes the
// default (raised to the minimum); a size larger than the screen is cut to it; then the window is moved
// the least distance that puts it wholly on the screen.
RectangleEcran PlaceFenetreSurEcran(RectangleEcran voulu, const RectangleEcran& ecran, int largeurMinimum,
                                    int hauteurMinimum, int largeurDefaut, int hauteurDefaut);

}  // namespace vendrelle
