"""The device of a test's print queue: an AppSocket printer on a free port
of 127.0.0.1 that keeps what it receives.

    device_listener.py FOLDER

Writes the port to FOLDER/port, then keeps the bytes of the Nth connection
in FOLDER/N, which appears whole once the sender has closed the connection.
"""
import os
import socket
import sys


def main():
    folder = sys.argv[1]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    with open(os.path.join(folder, "port.part"), "w") as f:
        f.write(str(server.getsockname()[1]))
    os.rename(os.path.join(folder, "port.part"), os.path.join(folder, "port"))
    jobs = 0
    while True:
        connection, _ = server.accept()
        jobs += 1
        part = os.path.join(folder, "%d.part" % jobs)
        with connection, open(part, "wb") as f:
            while True:
                data = connection.recv(65536)
                if not data:
                    break
                f.write(data)
        os.rename(part, os.path.join(folder, str(jobs)))


if __name__ == "__main__":
    main()
