#pragma once
#include <QList>
#include <QString>

namespace qiv {

struct BuildLaterSteps;
struct BuildUi;
struct ComponentSelectionHooks;
struct MainWindowHooks;
struct ProjectServices;
struct PropertyEditHooks;

// Every member of a hook struct by name, and whether something is bound to it. Each listing
// names the struct's members in order; the shell's hook test compares the count with the
// struct's size, so a member added without a listing is found.
struct ListedHook {
    QString name;
    bool bound = false;
};
struct HookListing {
    QList<ListedHook> hooks;
    std::size_t struct_size = 0;
};

HookListing list_hooks(const ProjectServices& hooks);
HookListing list_hooks(const MainWindowHooks& hooks);
HookListing list_hooks(const ComponentSelectionHooks& hooks);
HookListing list_hooks(const PropertyEditHooks& hooks);  // the rename's hooks inside it included
HookListing list_hooks(const BuildUi& hooks);
HookListing list_hooks(const BuildLaterSteps& hooks);

}  // namespace qiv
