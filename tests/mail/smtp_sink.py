"""A local SMTP server for the mail tests: it keeps every message it takes.

    /usr/bin/python3 smtp_sink.py FOLDER [--refuse ADDRESS]... [--silent]
                                         [--slow SECONDS] [--stall]

Listens on a free loopback port and writes that port number to FOLDER/port
once it accepts connections. For the Nth message it writes, into FOLDER:

    N.eml       the message as received (after the transport's dot escape)
    N.envelope  the MAIL FROM address, then one line per RCPT TO address
    N.headers   every header as "Name: value", values decoded
    N.body      the body, transfer encoding undone
    N.defects   what the mail parser found wrong with the message, if anything

--refuse makes the server refuse ADDRESS as a recipient (550). --silent
accepts connections and never says a word. --slow waits SECONDS before every
reply, the greeting included. --stall takes the whole message and then never
replies (and keeps nothing). Stop it with SIGTERM.
"""
import argparse
import asyncio
import email
import email.header
import email.policy
import email.utils
import os
import signal
import sys

from aiosmtpd.smtp import SMTP


def write(folder, name, data):
    tmp = os.path.join(folder, name + ".tmp")
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, os.path.join(folder, name))


ADDRESS_HEADERS = {"from", "to", "cc", "bcc", "sender", "reply-to"}


def decoded(text):
    return str(email.header.make_header(email.header.decode_header(text)))


def shown(name, raw):
    """A header's value decoded exactly (encoded words undone, folding
    removed); addresses as "display name <address>"."""
    value = raw.replace("\r\n", "").replace("\n", "")
    if name.lower() not in ADDRESS_HEADERS:
        return decoded(value)
    return ", ".join(("%s <%s>" % (decoded(n), a)) if n else "<%s>" % a
                     for n, a in email.utils.getaddresses([value]))


class SlowSMTP(SMTP):
    """Takes its time over every reply."""

    def __init__(self, handler, delay, **kwargs):
        super().__init__(handler, **kwargs)
        self.delay = delay

    async def push(self, status):
        # Once a reply: before its last line ("250 OK", not "250-SIZE").
        text = status if isinstance(status, str) else status.decode()
        if text[3:4] != "-":
            await asyncio.sleep(self.delay)
        await super().push(status)


class Keeper:
    def __init__(self, folder, refused, stall):
        self.folder = folder
        self.refused = {a.lower() for a in refused}
        self.stall = stall
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.lower() in self.refused:
            return "550 5.1.1 No such recipient here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.stall:
            await asyncio.Event().wait()  # until the client gives up
        self.count += 1
        n = "%04d" % self.count
        raw = envelope.original_content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        defects = [repr(d) for d in message.defects]
        headers = []
        for name, value in message.items():
            defects += [repr(d) for d in getattr(value, "defects", ())]
        raw_headers = email.message_from_bytes(raw, policy=email.policy.compat32)
        for name, value in raw_headers.items():
            headers.append("%s: %s\n" % (name, shown(name, value)))
        body = message.get_payload(decode=True) or b""
        write(self.folder, n + ".eml", raw)
        write(self.folder, n + ".envelope",
              ("\n".join([envelope.mail_from] + envelope.rcpt_tos) + "\n").encode())
        write(self.folder, n + ".headers", "".join(headers).encode())
        write(self.folder, n + ".body", body)
        write(self.folder, n + ".defects", "".join(d + "\n" for d in defects).encode())
        return "250 Message accepted"


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--slow", type=float, default=0)
    parser.add_argument("--stall", action="store_true")
    args = parser.parse_args()

    loop = asyncio.get_running_loop()
    if args.silent:
        async def say_nothing(reader, writer):
            await reader.read()  # until the client gives up
            writer.close()
        server = await asyncio.start_server(say_nothing, "127.0.0.1", 0)
    else:
        keeper = Keeper(args.folder, args.refuse, args.stall)
        server = await loop.create_server(
            lambda: SlowSMTP(keeper, args.slow, decode_data=False, hostname="sink.test"),
            "127.0.0.1", 0)
    port = server.sockets[0].getsockname()[1]
    write(args.folder, "port", b"%d\n" % port)

    stop = asyncio.Event()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
    sys.exit(0)
