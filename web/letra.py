#!/usr/bin/env python3
"""Writes the page's font: DejaVu Sans Mono cut down to what a DOS screen of
code pages 860 and 437 draws, and the page's own Portuguese text.

Usage: letra.py ORIGEM.woff2 DESTINO.woff2

The cut font is a modified one, so under the Bitstream Vera licence it is
renamed ("Quibrel DOS"); the licence itself ships with the site's notices.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NOME = "Quibrel DOS"
# What a DOS screen showed for the control bytes, drawn and never obeyed.
GLIFOS_DE_CONTROLO = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"
# The page's own text beyond code page 860: quotes, ellipsis, dashes.
DA_PAGINA = "«»…–—‘’“”"


def caracteres() -> str:
    texto = "".join(chr(c) for c in range(0x20, 0x7F)) + GLIFOS_DE_CONTROLO + DA_PAGINA + "\u00a0"
    for pagina in ("cp860", "cp437"):
        texto += bytes(range(0x80, 0x100)).decode(pagina)
    return texto


def main() -> int:
    origem, destino = sys.argv[1:3]
    # The font's own date kept: the same cut is the same bytes in any build.
    letra = TTFont(origem, recalcTimestamp=False)
    opcoes = subset.Options()
    opcoes.flavor = "woff2"
    opcoes.layout_features = []
    # FontForge's own time stamp, of no use to a browser.
    opcoes.drop_tables += ["FFTM"]
    opcoes.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    cortador = subset.Subsetter(opcoes)
    cortador.populate(text=caracteres())
    cortador.subset(letra)
    nomes = letra["name"]
    for registo in nomes.names:
        if registo.nameID in (1, 4):
            registo.string = NOME
        elif registo.nameID == 3:
            registo.string = f"{NOME}: DejaVu Sans Mono cut for Quibrel"
        elif registo.nameID == 6:
            registo.string = NOME.replace(" ", "")
    letra.flavor = "woff2"
    letra.save(destino)
    return 0


if __name__ == "__main__":
    sys.exit(main())
