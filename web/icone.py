"""Draws the page's icon, the drawing of favicon.svg, as a square PNG.

Usage: icone.py SIZE OUT.png

The installed page needs its icon in pixels as well; the drawing is the
favicon's: a black square, a bracket, a chevron and an underline in grey,
1.5 units wide on a grid of 16.
"""

import struct
import sys
import zlib

FUNDO = (0, 0, 0)
TRACO = (0xAA, 0xAA, 0xAA)
LARGURA_DO_TRACO = 1.5
# The favicon's strokes, as segments on its grid of 16.
SEGMENTOS = [
    ((3, 4), (7, 4)), ((3, 4), (3, 12)), ((3, 12), (7, 12)),
    ((10, 7), (13, 9)), ((13, 9), (10, 11)),
    ((9, 13), (14, 13)),
]


def no_traco(px, py, a, b):
    """Whether the point is on the stroke a-b, which ends square at a and b
    (the SVG's butt caps)."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    comprimento = (dx * dx + dy * dy) ** 0.5
    ao_longo = ((px - ax) * dx + (py - ay) * dy) / comprimento
    ao_lado = abs((px - ax) * dy - (py - ay) * dx) / comprimento
    return 0 <= ao_longo <= comprimento and ao_lado <= LARGURA_DO_TRACO / 2


def png(tamanho):
    escala = tamanho / 16
    linhas = []
    for y in range(tamanho):
        linha = bytearray([0])
        for x in range(tamanho):
            px, py = (x + 0.5) / escala, (y + 0.5) / escala
            dentro = any(no_traco(px, py, a, b) for a, b in SEGMENTOS)
            linha += bytes(TRACO if dentro else FUNDO)
        linhas.append(bytes(linha))
    bloco = lambda tipo, dados: (struct.pack('>I', len(dados)) + tipo + dados +
                                 struct.pack('>I', zlib.crc32(tipo + dados) & 0xFFFFFFFF))
    cabecalho = struct.pack('>IIBBBBB', tamanho, tamanho, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + bloco(b'IHDR', cabecalho) +
            bloco(b'IDAT', zlib.compress(b''.join(linhas), 9)) + bloco(b'IEND', b''))


def main():
    tamanho, saida = int(sys.argv[1]), sys.argv[2]
    with open(saida, 'wb') as ficheiro:
        ficheiro.write(png(tamanho))


if __name__ == '__main__':
    main()
