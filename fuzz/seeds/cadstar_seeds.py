#!/usr/bin/env python3
# Writes the seeds of fuzz_cadstar_component and fuzz_cadstar_net: the components and nets of the
# CADSTAR tests (Skemora/cadstar/tests) as the answers fuzz/CadstarStream.h decodes, in the
# order the import calls for them.
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def small(n): return bytes([0, n & 0xFF])
def integer(n): return bytes([1]) + struct.pack('>i', n)
def text(s): b = s.encode(); return bytes([2, len(b)]) + b
OBJ = bytes([4])
NONE = bytes([6])
FAIL = bytes([7])
END = small(0)  # a walk's end


def component(ref, part, kind=1, alt='', attributes=(), pins=(), figures=()):
    out = text(ref) + text(part) + integer(kind) + text(alt)
    if kind in (2, 3):
        return out
    out += OBJ + integer(len(attributes))
    for name, value in attributes:
        out += OBJ + text(name) + text(value)
    out += OBJ + integer(len(pins))
    for name, x, y in pins:
        out += OBJ + text(name) + integer(x) + integer(y)
    out += OBJ + NONE
    for points in figures:
        out += OBJ + NONE
        for x, y, t in points:
            out += OBJ + integer(x) + integer(y) + integer(t)
        out += END
    return out + END


def design(items, failing=b''):
    # A failing tail is one more item, whose call fails part-way.
    count = len(items) + (1 if failing else 0)
    return integer(count) + b''.join(OBJ + c for c in items) + (OBJ + failing if failing else b'')


BOX = [[(0, -127000, 1), (1016000, -127000, 2), (1016000, 127000, 2), (0, 127000, 2), (0, -127000, 2)]]
TWO = [('1', 0, 0), ('2', 1016000, 0)]
ARC = [[(0, 0, 1), (254000, 254000, 5), (508000, 0, 6)]]

components = {
    'starter_resistor': design([component('R1', 'Resistor_generic', attributes=[('VALUE', '4.7k')], pins=TWO, figures=BOX)]),
    'mapped_resistor_with_tolerance': design([component('R2', 'RES', attributes=[('value', '10K '), ('Tolerance', '5% ')], pins=TWO, figures=BOX)]),
    'unmapped_row': design([component('X1', 'OPEN', pins=TWO, figures=BOX)]),
    'op_amp_by_alternate_name': design([component('U1', 'AMP', alt='LM741CN', attributes=[('qvModelPinMapx', '1 +IN 2 -IN 3 OUT')],
                                                  pins=[('3', 0, 0), ('2', 0, 254000), ('6', 762000, 127000), ('7', 254000, 0), ('4', 254000, 254000)],
                                                  figures=ARC)]),
    'ground_and_skipped': design([component('G1', 'GND', kind=4, alt='Chassis_GND', pins=[('1', 0, 0)], figures=BOX),
                                  component('T1', 'TEXT', kind=2, alt='x')]),
    'model_and_symbol_attributes': design([component('Q1', '2N3904', attributes=[('qvModel', 'Q2N3904'), ('qvSymbol', 'NPN'), ('qvFootprint', 'TO-92')],
                                                     pins=[('1', 0, 0), ('2', 254000, 0), ('3', 508000, 0)], figures=BOX),
                                           component('R1', 'Resistor_generic', pins=TWO, figures=BOX)]),
    'failing_part_way': design([component('R1', 'Resistor_generic', pins=TWO, figures=BOX)], text('R2') + FAIL),
}


def terminal(x, y, kind=5, pin=''):
    return OBJ + integer(x) + integer(y) + integer(kind) + (text(pin) if kind == 6 else b'')


def net(name, routes):
    out = text(name) + OBJ + integer(len(routes))
    for start, end, points in routes:
        out += OBJ + start + end + OBJ
        for x, y, k in points:
            out += OBJ + integer(x) + integer(y) + integer(k)
        out += END
    return out


nets = {
    'pin_to_pin': design([net('N1', [(terminal(0, 0, 6, 'R1 1'), terminal(508000, 0, 6, 'U1 1'),
                                      [(0, 0, 1), (254000, 0, 2), (254000, 254000, 3), (508000, 0, 2)])])]),
    'two_routes_and_a_free_end': design([net('OUT', [(terminal(254000, 0, 6, 'R1 2'), terminal(762000, 0, 6, 'U1 3'),
                                                      [(254000, 0, 1), (762000, 0, 2)]),
                                                     (terminal(0, 0, 5), terminal(0, 508000, 5),
                                                      [(0, 0, 1), (0, 508000, 4), (0, 762000, 9)])])]),
    'two_nets': design([net('A', [(terminal(0, 0, 6, 'R1 1'), terminal(0, -254000, 5), [(0, 0, 1), (0, -254000, 2)])]),
                        net('B', [(terminal(254000, 0, 6, 'U1 2'), terminal(254000, 0, 6, 'X9 1'), [(254000, 0, 1), (254000, 0, 2)])])]),
    'failing_route': design([net('N1', [(terminal(0, 0, 6, 'R1 1'), terminal(5, 5), [(0, 0, 1)])])], text('N2') + OBJ + FAIL),
}

for folder, seeds in (('cadstar_component', components), ('cadstar_net', nets)):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(here, folder, name), 'wb') as f:
            f.write(data)
