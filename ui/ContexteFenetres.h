// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window receives from its opener: the shared state and the services it reaches the
// platform through. Production and tests fill it differently (real boxes and printer, or scripted ones).

namespace vendrelle {

class EtatApplication;
class Messagerie;
class Imprimante;
class DialogueFichier;

struct ContexteFenetres {
    EtatApplication& etat;
    Messagerie& messages;
    Imprimante& imprimante;
    DialogueFichier& dialogues;
};

}  // namespace vendrelle
