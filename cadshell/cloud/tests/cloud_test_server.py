# A test server on 127.0.0.1 for the cloud client's tests: it prints its port and serves until
# it is ended.
#
#   cloud_test_server.py LOG [--parallel N] [--tls CERT KEY]
#
# POST of a multipart form: every part is read with email.parser; one JSON line per request goes
# to LOG: the parts by name with their file name, size, MD5 and, for a part that json.loads
# reads, its value. The answer is the "reply" member (a text) of the part text named "senddata",
# else "{}". With --parallel N a request is answered only once N requests are in at the same
# time (or after 5 s, then with {"code": 99}), which shows whether uploads ran at once.
# POST of anything else: the answer "ok". POST or GET of /chunks: the answer "a", "b", "c" in
# three chunks 100 ms apart.
import email.parser
import hashlib
import http.server
import json
import ssl
import sys
import threading
import time

log_path = sys.argv[1]
parallel = 0
tls = None
args = sys.argv[2:]
while args:
    if args[0] == '--parallel':
        parallel = int(args[1])
        args = args[2:]
    elif args[0] == '--tls':
        tls = (args[1], args[2])
        args = args[3:]
    else:
        args = args[1:]

lock = threading.Lock()
barrier = threading.Barrier(parallel, timeout=5) if parallel > 1 else None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def answer(self, body, status=200):
        data = body.encode()
        self.send_response(status)
        self.send_header('Content-Length', str(len(data)))
        self.send_header('Connection', 'close')
        self.end_headers()
        self.wfile.write(data)

    def chunks(self):
        self.send_response(200)
        self.send_header('Transfer-Encoding', 'chunked')
        self.send_header('Connection', 'close')
        self.end_headers()
        for piece in (b'a', b'b', b'c'):
            self.wfile.write(b'%x\r\n%s\r\n' % (len(piece), piece))
            self.wfile.flush()
            time.sleep(0.1)
        self.wfile.write(b'0\r\n\r\n')

    def do_GET(self):
        if self.path == '/chunks':
            return self.chunks()
        self.answer('not found', 404)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', 0)))
        if self.path == '/chunks':
            return self.chunks()
        kind = self.headers.get('Content-Type', '')
        if not kind.startswith('multipart/form-data'):
            return self.answer('ok')
        head = b'Content-Type: ' + kind.encode() + b'\r\nMIME-Version: 1.0\r\n\r\n'
        message = email.parser.BytesParser().parsebytes(head + body)
        parts = {}
        reply = '{}'
        for part in message.get_payload():
            name = part.get_param('name', header='content-disposition')
            data = part.get_payload(decode=True) or b''
            entry = {'filename': part.get_param('filename', header='content-disposition'),
                     'size': len(data), 'md5': hashlib.md5(data).hexdigest().upper()}
            try:
                entry['json'] = json.loads(data)
            except ValueError:
                entry['json'] = None
            if len(data) < 256:
                entry['text'] = data.decode('utf-8', 'replace')
            parts[name] = entry
            if name == 'senddata' and isinstance(entry['json'], dict):
                reply = entry['json'].get('reply', reply)
        if barrier is not None:
            try:
                barrier.wait()
            except threading.BrokenBarrierError:
                reply = '{"code": 99}'
        with lock:
            with open(log_path, 'a') as log:
                log.write(json.dumps({'path': self.path, 'parts': parts}) + '\n')
        self.answer(reply)


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
if tls:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(tls[0], tls[1])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
