// A pointer for a wlroots compositor without input devices, through its virtual-pointer
// protocol (the only way such a pointer reaches clients and drives a compositor-run
// move). Takes one command a line on standard input and answers "ok" once the
// compositor has it:
//   size W H      the extent absolute positions are given in (the output's pixels)
//   move X Y      the pointer to a point
//   press|release the left button
// The protocol's two interfaces are written out here; they are all it takes.
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static const struct wl_interface zwlr_virtual_pointer_v1_interface;

static const struct wl_interface *no_object_types[] = {NULL, NULL, NULL, NULL, NULL};
static const struct wl_interface *create_types[] = {&wl_seat_interface, &zwlr_virtual_pointer_v1_interface};

static const struct wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", create_types},
    {"destroy", "", no_object_types},
};
static const struct wl_interface zwlr_virtual_pointer_manager_v1_interface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, manager_requests, 0, NULL};

enum { REQUEST_MOTION_ABSOLUTE = 1, REQUEST_BUTTON = 2, REQUEST_FRAME = 4 };
static const struct wl_message pointer_requests[] = {
    {"motion", "uff", no_object_types},   {"motion_absolute", "uuuuu", no_object_types},
    {"button", "uuu", no_object_types},   {"axis", "uuf", no_object_types},
    {"frame", "", no_object_types},       {"axis_source", "u", no_object_types},
    {"axis_stop", "uu", no_object_types}, {"axis_discrete", "uufi", no_object_types},
    {"destroy", "", no_object_types},
};
static const struct wl_interface zwlr_virtual_pointer_v1_interface = {"zwlr_virtual_pointer_v1", 1, 9,
                                                                      pointer_requests,          0, NULL};

static struct wl_seat *seat;
static struct wl_proxy *manager;

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "virtual_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!manager) {
        fprintf(stderr, "virtual_pointer: the compositor has no virtual pointers\n");
        return 1;
    }
    struct wl_proxy *pointer = wl_proxy_marshal_constructor(manager, 0, &zwlr_virtual_pointer_v1_interface, seat, NULL);
    unsigned width = 1, height = 1;
    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        unsigned x, y;
        if (sscanf(line, "size %u %u", &x, &y) == 2 && x > 0 && y > 0) {
            width = x;
            height = y;
        } else if (sscanf(line, "move %u %u", &x, &y) == 2) {
            wl_proxy_marshal(pointer, REQUEST_MOTION_ABSOLUTE, now_ms(), x, y, width, height);
            wl_proxy_marshal(pointer, REQUEST_FRAME);
        } else if (strncmp(line, "press", 5) == 0 || strncmp(line, "release", 7) == 0) {
            const uint32_t state = line[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
            wl_proxy_marshal(pointer, REQUEST_BUTTON, now_ms(), BTN_LEFT, state);
            wl_proxy_marshal(pointer, REQUEST_FRAME);
        } else {
            fprintf(stderr, "virtual_pointer: unknown command: %s", line);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "virtual_pointer: the compositor went away\n");
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
