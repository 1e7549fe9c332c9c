#pragma once
// The pencil's classes are compiled into each plug-in that offers the pencil, inside that
// plug-in's own namespace, so that two plug-ins loaded together never share a definition. The
// plug-in names its namespace in KV_PENCIL_NAMESPACE for its sources and tests.
#ifndef KV_PENCIL_NAMESPACE
#error "KV_PENCIL_NAMESPACE names the namespace of the plug-in that compiles the pencil"
#endif
