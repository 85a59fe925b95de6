#!/usr/bin/env python3
"""Holds up to COUNT idle connections to a local socket, as a careless or hostile
process of the same user might: it connects, sends nothing, and connects again
whenever the other side drops a connection. Prints "ready" once the first round is
made, then runs until it is killed."""
import os
import select
import socket
import sys
import time

path, count = sys.argv[1], int(sys.argv[2])
held = []


def fill():
    while len(held) < count:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.setblocking(False)
        try:
            s.connect(path)
        except (BlockingIOError, ConnectionRefusedError, FileNotFoundError):
            s.close()
            return  # the queue is full, or no one listens: try again later
        held.append(s)


fill()
print("ready", len(held), flush=True)
while True:
    readable = []
    if held:
        readable, _, _ = select.select(held, [], [], 0.05)
    else:
        time.sleep(0.05)
    for s in readable:
        try:
            dropped = s.recv(1) == b""
        except ConnectionError:
            dropped = True
        if dropped:
            held.remove(s)
            s.close()
    fill()
